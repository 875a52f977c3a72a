/*
 * Builds a single client context on first use and hands the same object to every caller, then ties
 * each connection's certificate check to its own peer. The per-connection step has to come before
 * the handshake, which is when the name check and the SNI take effect.
 */
#include "engine/net/internal/Tls.h"

#include <boost/asio/ip/address.hpp>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

namespace engine::net::internal {

boost::asio::ssl::context& TlsClientContext() {
    // Never freed, so a connection that closes during static destruction still finds it.
    static boost::asio::ssl::context* context = [] {
        auto* ctx = new boost::asio::ssl::context(boost::asio::ssl::context::tls_client);
        ctx->set_options(boost::asio::ssl::context::default_workarounds |
                         boost::asio::ssl::context::no_sslv2 | boost::asio::ssl::context::no_sslv3 |
                         boost::asio::ssl::context::no_tlsv1 |
                         boost::asio::ssl::context::no_tlsv1_1);
        // Failing to load the trust paths is not reported here: without roots the peer's
        // certificate does not verify, and the handshake fails instead.
        boost::system::error_code ignored;
        ctx->set_default_verify_paths(ignored);
        ctx->set_verify_mode(boost::asio::ssl::verify_peer, ignored);
        return ctx;
    }();
    return *context;
}

bool PrepareTlsConnection(SSL* ssl, const std::string& host, std::string& error) {
    // The parsed address is dropped, only the error counts: "localhost" sets it and takes the name
    // branch.
    boost::system::error_code notAddress;
    boost::asio::ip::make_address(host, notAddress);
    X509_VERIFY_PARAM* param = SSL_get0_param(ssl);
    if (!notAddress) {
        // Certificates name IP addresses in their own field; SNI carries names only.
        if (X509_VERIFY_PARAM_set1_ip_asc(param, host.c_str()) != 1) {
            error = "cannot check the certificate against this address";
            return false;
        }
    } else {
        // A wildcard must fill its whole label: *.example.com can match, w*.example.com cannot.
        X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
        if (X509_VERIFY_PARAM_set1_host(param, host.c_str(), host.size()) != 1) {
            error = "cannot check the certificate against this host name";
            return false;
        }
        if (SSL_set_tlsext_host_name(ssl, host.c_str()) != 1) {
            error = "cannot send the host name";
            return false;
        }
    }
    SSL_set_verify(ssl, SSL_VERIFY_PEER, nullptr);
    return true;
}

}  // namespace engine::net::internal
