'use strict';
// A TLS test server for the engine's https and wss checks: HTTPS on a free loopback port with
// the given certificate, answering every POST with 200 "tls ok", and a Socket.IO server on
// the same port. Prints "listening PORT".
//   node tls_server.js CERT_FILE KEY_FILE   (ORVAN_DEVSERVER_DIR names the folder whose
//   node_modules hold socket.io)

const fs = require('node:fs');
const https = require('node:https');
const path = require('node:path');
const { Server } = require(path.join(process.env.ORVAN_DEVSERVER_DIR, 'node_modules', 'socket.io'));

const [certFile, keyFile] = process.argv.slice(2);
const server = https.createServer({ cert: fs.readFileSync(certFile), key: fs.readFileSync(keyFile) }, (req, res) => {
    req.resume();
    req.on('end', () => {
        res.writeHead(200, { 'Content-Type': 'text/plain', 'Content-Length': 6 });
        res.end('tls ok');
    });
});
new Server(server, { serveClient: false, transports: ['websocket'] });
server.listen(0, '127.0.0.1', () => {
    fs.writeSync(1, `listening ${server.address().port}\n`);
});
process.on('SIGTERM', () => process.exit(0));
