'use strict';
// Small helpers for node:http: bounded body reading, form and JSON bodies, JSON replies.

class BodyTooLarge extends Error {}

// Reads the whole request body, refusing more than `limit` bytes.
function readBody(req, limit) {
    return new Promise((resolve, reject) => {
        const declared = Number(req.headers['content-length']);
        if (Number.isFinite(declared) && declared > limit) {
            reject(new BodyTooLarge());
            return;
        }
        const chunks = [];
        let size = 0;
        let done = false;
        req.on('data', (chunk) => {
            if (done) return;
            size += chunk.length;
            if (size > limit) {
                done = true;
                reject(new BodyTooLarge());
                return;
            }
            chunks.push(chunk);
        });
        req.on('end', () => {
            if (done) return;
            done = true;
            resolve(Buffer.concat(chunks));
        });
        req.on('error', (err) => {
            if (done) return;
            done = true;
            reject(err);
        });
    });
}

function mediaType(req) {
    const header = req.headers['content-type'];
    if (typeof header !== 'string') return '';
    return header.split(';')[0].trim().toLowerCase();
}

// A form-encoded body as [key, value] pairs in wire order. Invalid percent escapes and
// invalid UTF-8 are kept as literal text rather than refused.
function parseForm(buf) {
    return [...new URLSearchParams(buf.toString('utf8')).entries()];
}

function sendJson(res, status, value, headers = {}) {
    const body = JSON.stringify(value);
    res.writeHead(status, {
        'Content-Type': 'application/json; charset=utf-8',
        'Content-Length': Buffer.byteLength(body),
        'Cache-Control': 'no-store',
        ...headers,
    });
    res.end(body);
}

// Answers a refused body and closes the connection once the answer is out.
function sendTooLarge(req, res, value) {
    res.on('finish', () => req.destroy());
    sendJson(res, 413, value, { Connection: 'close' });
}

module.exports = { BodyTooLarge, readBody, mediaType, parseForm, sendJson, sendTooLarge };
