#pragma once
// Internal to engine/net: the TLS client settings shared by https and wss.

#include "engine/net/internal/Asio.h"

#include <string>

#include <boost/asio/ssl/context.hpp>

namespace engine::net::internal {

/// Client context: TLS 1.2 or later, peer verification against OpenSSL's default trust paths.
boost::asio::ssl::context& TlsClientContext();

/// Prepares one connection to `host`: sends the name (SNI) and makes the handshake fail unless
/// the certificate verifies and names `host` (a DNS name or an IP address). Returns false with
/// `error` set when OpenSSL refuses the settings.
bool PrepareTlsConnection(SSL* ssl, const std::string& host, std::string& error);

}  // namespace engine::net::internal
