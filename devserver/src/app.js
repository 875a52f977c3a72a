'use strict';
// Wires the protocol to the network: one node:http server on loopback carrying the REST
// sign-in and Socket.IO, and, when asked for, a second loopback server for test control.

const http = require('node:http');
const { Server } = require('socket.io');
const { Backend, Code, maskEmail } = require('./backend');
const { Director } = require('./director');
const { BodyTooLarge, readBody, mediaType, parseForm, sendJson, sendTooLarge } = require('./http-util');

const HOST = '127.0.0.1';
const LOGIN_PATH = '/user/login';
const MAX_FORM_BYTES = 16 * 1024;
const MAX_CONTROL_BYTES = 1024 * 1024;
const MAX_SOCKET_PAYLOAD = 64 * 1024;
const RESERVED_EVENTS = new Set(['connect', 'connect_error', 'disconnect', 'disconnecting',
    'newListener', 'removeListener']);

function listen(server, port) {
    return new Promise((resolve, reject) => {
        const onError = (err) => reject(err);
        server.once('error', onError);
        server.listen(port, HOST, () => {
            server.removeListener('error', onError);
            resolve(server.address().port);
        });
    });
}

function closeServer(server) {
    return new Promise((resolve) => {
        if (!server.listening) { resolve(); return; }
        server.close(() => resolve());
        server.closeAllConnections();
    });
}

function isWhole(v, min, max) {
    return Number.isInteger(v) && v >= min && v <= max;
}

class DevServer {
    // options: port, controlPort (null = no control interface), usersPath, otpTtlMs,
    // leaderboardSize, pingIntervalMs, pingTimeoutMs, log (function for console lines; never given secrets but the one-time
    // password that stands in for the mail).
    constructor(options = {}) {
        this.options = options;
        this.say = options.log || (() => {});
        this.backend = new Backend({
            usersPath: options.usersPath || null,
            otpTtlMs: options.otpTtlMs ?? 10 * 60 * 1000,
            leaderboardSize: options.leaderboardSize ?? 50,
            onOtp: (email, code, ttlMs) => {
                this.say(`otp for ${maskEmail(email)}: ${code} (valid ${Math.round(ttlMs / 1000)} s)`);
            },
            onError: (msg) => this.say(`error: ${msg}`),
        });
        this.director = new Director();
        this.timers = new Set();
        this.http = http.createServer((req, res) => this.onHttp(req, res));
        this.io = new Server(this.http, {
            serveClient: false,
            maxHttpBufferSize: MAX_SOCKET_PAYLOAD,
            pingInterval: options.pingIntervalMs ?? 25000,
            pingTimeout: options.pingTimeoutMs ?? 20000,
        });
        this.io.use((socket, next) => this.onHandshake(socket, next));
        this.io.on('connection', (socket) => this.onConnection(socket));
        this.control = options.controlPort === null || options.controlPort === undefined
            ? null
            : http.createServer((req, res) => this.onControl(req, res));
    }

    async start() {
        this.port = await listen(this.http, this.options.port ?? 0);
        if (this.control) this.controlPort = await listen(this.control, this.options.controlPort);
        return { port: this.port, controlPort: this.controlPort ?? null };
    }

    async stop() {
        this.clearTimers();
        this.io.disconnectSockets(true);
        await new Promise((resolve) => this.io.close(() => resolve()));
        await closeServer(this.http);
        if (this.control) await closeServer(this.control);
    }

    later(fn, ms) {
        const t = setTimeout(() => { this.timers.delete(t); fn(); }, ms);
        this.timers.add(t);
    }

    clearTimers() {
        for (const t of this.timers) clearTimeout(t);
        this.timers.clear();
    }

    // ---- REST ----

    async onHttp(req, res) {
        try {
            const { pathname } = new URL(req.url, 'http://localhost');
            if (pathname !== LOGIN_PATH) {
                sendJson(res, 404, { responseCode: 404, responseMsg: {}, responseInfo: 'not found' });
                return;
            }
            if (req.method !== 'POST') {
                sendJson(res, 405, { responseCode: 405, responseMsg: {}, responseInfo: 'use POST' },
                    { Allow: 'POST' });
                return;
            }
            let body;
            try {
                body = await readBody(req, MAX_FORM_BYTES);
            } catch (err) {
                if (err instanceof BodyTooLarge) {
                    this.director.record('rest', 'user/login', null, null, { refused: 'too large' });
                    sendTooLarge(req, res, { responseCode: 413, responseMsg: {}, responseInfo: 'form too large' });
                    return;
                }
                throw err;
            }
            const fields = parseForm(body);
            const payload = Object.fromEntries(fields);
            const scripted = this.director.takeRest();
            if (scripted) {
                this.director.record('rest', 'user/login', payload, null, { fields, scripted: true });
                this.say('rest user/login -> scripted');
                this.answerScriptedRest(req, res, scripted);
                return;
            }
            const type = mediaType(req);
            if (type !== '' && type !== 'application/x-www-form-urlencoded') {
                this.director.record('rest', 'user/login', payload, null, { fields });
                sendJson(res, 415, { responseCode: 415, responseMsg: {},
                    responseInfo: 'send application/x-www-form-urlencoded' });
                return;
            }
            const result = this.backend.login(fields);
            this.director.record('rest', 'user/login', payload, result.userId, { fields });
            this.say(`rest user/login -> ${result.body.responseCode}`);
            sendJson(res, 200, result.body);
        } catch (err) {
            this.say(`error: user/login failed: ${err.stack || err}`);
            if (!res.headersSent) {
                sendJson(res, 500, { responseCode: 500, responseMsg: {}, responseInfo: 'internal error' });
            } else {
                res.destroy();
            }
        }
    }

    answerScriptedRest(req, res, b) {
        const answer = () => {
            if (b.close) {
                req.socket.destroy();
                return;
            }
            const status = b.status ?? 200;
            if (b.body !== undefined) {
                res.writeHead(status, {
                    'Content-Type': 'application/json; charset=utf-8',
                    'Content-Length': Buffer.byteLength(b.body),
                });
                res.end(b.body);
            } else {
                sendJson(res, status, { responseCode: status, responseMsg: {}, responseInfo: 'scripted reply' });
            }
        };
        if (b.delayMs > 0) this.later(answer, b.delayMs); else answer();
    }

    // ---- Socket.IO ----

    onHandshake(socket, next) {
        const query = socket.handshake.query || {};
        const auth = socket.handshake.auth || {};
        const userId = query.iUserId ?? auth.iUserId;
        const token = query.sAuthToken ?? auth.sAuthToken;
        const shownId = typeof userId === 'string' ? userId : null;
        if (this.director.refuse) {
            this.director.record('connect', 'connect', { iUserId: shownId }, shownId, { accepted: false, reason: 'refused' });
            this.say('socket connection refused (control)');
            const err = new Error('connection refused');
            err.data = { code: 503 };
            next(err);
            return;
        }
        const session = this.backend.authenticate(userId, token);
        if (!session) {
            this.director.record('connect', 'connect', { iUserId: shownId }, shownId, { accepted: false, reason: 'unauthorized' });
            this.say('socket connection refused: bad iUserId or sAuthToken');
            const err = new Error('unauthorized');
            err.data = { code: Code.INVALID_TOKEN };
            next(err);
            return;
        }
        socket.data.session = session;
        this.director.record('connect', 'connect', { iUserId: session.userId }, session.userId, { accepted: true });
        next();
    }

    onConnection(socket) {
        const session = socket.data.session;
        this.backend.connected(session);
        this.say(`socket connected: user ${session.userId}`);
        socket.on('disconnect', (reason) => {
            this.backend.disconnected(session);
            this.say(`socket disconnected: user ${session.userId} (${reason})`);
        });
        socket.onAny((event, ...args) => this.onRequest(socket, event, args));
    }

    onRequest(socket, event, args) {
        const { session } = socket.data;
        const ack = args.length > 0 && typeof args[args.length - 1] === 'function' ? args.pop() : null;
        const payload = args[0];
        this.director.record('socket', event, payload, session.userId);
        let reply;
        let push = null;
        const scripted = this.director.takeScript(event);
        if (scripted !== undefined) {
            reply = scripted;
        } else {
            try {
                ({ reply, leaderboard: push } = this.backend.handle(session, event, payload));
            } catch (err) {
                this.say(`error: ${event} failed: ${err.stack || err}`);
                reply = { success: Code.INTERNAL_ERROR, errormessage: 'internal error' };
            }
        }
        if (scripted === undefined) reply = this.director.applyFields(event, reply);
        this.say(`socket ${event} -> ${reply && typeof reply === 'object' ? reply.success : 'scripted'}`);
        // The push goes out before the acknowledgement, so a client that has the reply of a
        // save has already seen the ranking it changed.
        if (push) this.io.emit('leaderboardupdate', push);
        if (ack) {
            const how = this.director.takeAck(event);
            if (how.drop) this.say(`socket ${event}: acknowledgement dropped (control)`);
            else if (how.delayMs > 0) this.later(() => ack(reply), how.delayMs);
            else ack(reply);
        }
    }

    // ---- test control ----

    async onControl(req, res) {
        try {
            const url = new URL(req.url, 'http://localhost');
            const route = `${req.method} ${url.pathname}`;
            let body = {};
            if (req.method === 'POST') {
                let raw;
                try {
                    raw = await readBody(req, MAX_CONTROL_BYTES);
                } catch (err) {
                    if (err instanceof BodyTooLarge) { sendTooLarge(req, res, { error: 'body too large' }); return; }
                    throw err;
                }
                const text = raw.toString('utf8').trim();
                if (text !== '') {
                    try {
                        body = JSON.parse(text);
                    } catch {
                        sendJson(res, 400, { error: 'the body is not valid JSON' });
                        return;
                    }
                }
                if (body === null || typeof body !== 'object' || Array.isArray(body)) {
                    sendJson(res, 400, { error: 'the body must be a JSON object' });
                    return;
                }
            }
            const handler = CONTROL_ROUTES[route];
            if (!Object.prototype.hasOwnProperty.call(CONTROL_ROUTES, route)) {
                const known = Object.keys(CONTROL_ROUTES).some((r) => r.split(' ')[1] === url.pathname);
                sendJson(res, known ? 405 : 404, { error: known ? 'wrong method' : 'no such route' });
                return;
            }
            const out = handler.call(this, body, url.searchParams);
            sendJson(res, out.status ?? 200, out.body);
        } catch (err) {
            this.say(`error: control request failed: ${err.stack || err}`);
            if (!res.headersSent) sendJson(res, 500, { error: 'internal error' });
        }
    }

    disconnectAll(closeTransport) {
        const sockets = [...this.io.of('/').sockets.values()];
        for (const s of sockets) {
            if (closeTransport) s.conn.close(); else s.disconnect(true);
        }
        return sockets.length;
    }
}

function badRequest(error) {
    return { status: 400, body: { error } };
}

function ok(extra = {}) {
    return { body: { ok: true, ...extra } };
}

function checkEvent(event) {
    return typeof event === 'string' && event.length > 0 && event.length <= 200;
}

function optionalTimes(body) {
    if (body.times === undefined) return 1;
    return isWhole(body.times, 1, 1000000) ? body.times : null;
}

const CONTROL_ROUTES = {
    'GET /health'() {
        return ok({ port: this.port, sockets: this.io.of('/').sockets.size });
    },

    'POST /reset'() {
        this.clearTimers();
        this.disconnectAll(false);
        this.backend.reset();
        this.director.reset();
        return ok();
    },

    'POST /script'(body) {
        if (!checkEvent(body.event)) return badRequest('"event" must be a non-empty string');
        const hasReply = Object.prototype.hasOwnProperty.call(body, 'reply');
        const hasCode = body.code !== undefined;
        if (hasReply === hasCode) return badRequest('give either "reply" or "code"');
        if (hasCode && !isWhole(body.code, -2147483648, 2147483647)) {
            return badRequest('"code" must be a whole number');
        }
        if (body.errormessage !== undefined && typeof body.errormessage !== 'string') {
            return badRequest('"errormessage" must be a string');
        }
        const times = optionalTimes(body);
        if (times === null) return badRequest('"times" must be a whole number from 1');
        const reply = hasReply ? body.reply : { success: body.code, errormessage: body.errormessage ?? '' };
        this.director.addScript(body.event, reply, times);
        return ok();
    },

    'POST /ack'(body) {
        if (!checkEvent(body.event)) return badRequest('"event" must be a non-empty string ("*" for every event)');
        const delayMs = body.delayMs ?? 0;
        if (!isWhole(delayMs, 0, 600000)) return badRequest('"delayMs" must be a whole number from 0 to 600000');
        const drop = body.drop ?? false;
        if (typeof drop !== 'boolean') return badRequest('"drop" must be a boolean');
        let remaining = null;
        if (body.times !== undefined) {
            if (!isWhole(body.times, 1, 1000000)) return badRequest('"times" must be a whole number from 1');
            remaining = body.times;
        }
        this.director.setAck(body.event, { delayMs, drop, remaining });
        return ok();
    },

    'POST /reply-field'(body) {
        if (!checkEvent(body.event)) return badRequest('"event" must be a non-empty string');
        const path = typeof body.path === 'string' ? body.path.split('.') : null;
        if (!path || path.some((k) => k === '' || k === '__proto__' || k === 'constructor' || k === 'prototype')) {
            return badRequest('"path" must be keys joined by dots, e.g. "response.nCoinEarned"');
        }
        if (!Object.prototype.hasOwnProperty.call(body, 'value')) return badRequest('give "value"');
        const times = optionalTimes(body);
        if (times === null) return badRequest('"times" must be a whole number from 1');
        this.director.addField(body.event, path, body.value, times);
        return ok();
    },

    'POST /revoke-tokens'(body) {
        if (body.userId !== undefined && typeof body.userId !== 'string') {
            return badRequest('"userId" must be a string');
        }
        const disconnect = body.disconnect ?? false;
        if (typeof disconnect !== 'boolean') return badRequest('"disconnect" must be a boolean');
        const revoked = this.backend.revokeTokens(body.userId ?? null);
        return ok({ revoked, disconnected: disconnect ? this.disconnectAll(false) : 0 });
    },

    'POST /disconnect-all'(body) {
        const transport = body.transport ?? false;
        if (typeof transport !== 'boolean') return badRequest('"transport" must be a boolean');
        return ok({ disconnected: this.disconnectAll(transport) });
    },

    'POST /refuse'(body) {
        if (typeof body.on !== 'boolean') return badRequest('"on" must be a boolean');
        this.director.refuse = body.on;
        return ok();
    },

    'POST /rest'(body) {
        const b = {};
        if (body.status !== undefined) {
            if (!isWhole(body.status, 100, 599)) return badRequest('"status" must be an HTTP status from 100 to 599');
            b.status = body.status;
        }
        if (body.close !== undefined) {
            if (typeof body.close !== 'boolean') return badRequest('"close" must be a boolean');
            b.close = body.close;
        }
        if (body.body !== undefined) {
            if (typeof body.body !== 'string') return badRequest('"body" must be a string');
            b.body = body.body;
        }
        if (body.delayMs !== undefined) {
            if (!isWhole(body.delayMs, 0, 600000)) return badRequest('"delayMs" must be a whole number from 0 to 600000');
            b.delayMs = body.delayMs;
        }
        if (b.status === undefined && !b.close && b.body === undefined) {
            return badRequest('give "status", "close" or "body"');
        }
        const times = optionalTimes(body);
        if (times === null) return badRequest('"times" must be a whole number from 1');
        this.director.addRest(b, times);
        return ok();
    },

    'POST /push'(body) {
        if (!checkEvent(body.event) || RESERVED_EVENTS.has(body.event)) {
            return badRequest('"event" must be a non-empty string and not a reserved Socket.IO event');
        }
        if (Object.prototype.hasOwnProperty.call(body, 'payload')) this.io.emit(body.event, body.payload);
        else this.io.emit(body.event);
        return ok({ sent: this.io.of('/').sockets.size });
    },

    'GET /log'(body, query) {
        const kind = query.get('kind');
        const event = query.get('event');
        return {
            body: this.director.log.filter((e) => (kind === null || e.kind === kind)
                && (event === null || e.event === event)),
        };
    },

    'POST /clear-log'() {
        this.director.log = [];
        return ok();
    },

    'GET /otp'(body, query) {
        const email = query.get('email');
        if (!email) return badRequest('give ?email=ADDRESS');
        const found = this.backend.otpFor(email);
        if (!found) return { status: 404, body: { error: 'no valid one-time password for this address' } };
        return { body: found };
    },

    'POST /expire-otp'(body) {
        if (typeof body.email !== 'string' || body.email === '') return badRequest('"email" must be a non-empty string');
        return ok({ expired: this.backend.expireOtp(body.email) });
    },

    'GET /users'() {
        return { body: this.backend.listUsers() };
    },
};

module.exports = { DevServer, HOST };
