'use strict';
// Helpers for the tests in ../test: start the real server as a child process, talk to it over
// REST, Socket.IO and the control interface.

const { spawn } = require('node:child_process');
const path = require('node:path');
const readline = require('node:readline');
const { io } = require('socket.io-client');

const SERVER = path.join(__dirname, '..', 'src', 'server.js');
const ACK_TIMEOUT_MS = 5000;

// Starts the server; resolves once the port lines are read.
function startServer(args = ['--port', '0', '--control-port', '0']) {
    const proc = spawn(process.execPath, [SERVER, ...args], { stdio: ['ignore', 'pipe', 'pipe'] });
    let stderr = '';
    proc.stderr.setEncoding('utf8');
    proc.stderr.on('data', (d) => { stderr += d; });
    const wantControl = args.includes('--control-port');
    const lines = [];
    const exited = new Promise((resolve) => proc.once('exit', (code, signal) => resolve({ code, signal })));
    return new Promise((resolve, reject) => {
        const rl = readline.createInterface({ input: proc.stdout });
        rl.on('line', (line) => {
            lines.push(line);
            if (lines.length === (wantControl ? 2 : 1)) {
                const port = Number(/^listening (\d+)$/.exec(lines[0])?.[1]);
                const controlPort = wantControl ? Number(/^control (\d+)$/.exec(lines[1])?.[1]) : null;
                resolve({
                    proc,
                    lines,
                    port,
                    controlPort,
                    base: `http://127.0.0.1:${port}/`,
                    stderr: () => stderr,
                    exited,
                    async stop() {
                        if (proc.exitCode === null && proc.signalCode === null) proc.kill('SIGTERM');
                        return exited;
                    },
                });
            }
        });
        exited.then(({ code }) => reject(new Error(`server exited with ${code} before its port lines: ${stderr}`)));
    });
}

async function postForm(srv, body, { path: p = 'user/login', headers = {} } = {}) {
    const res = await fetch(`${srv.base}${p}`, {
        method: 'POST',
        headers: { 'Content-Type': 'application/x-www-form-urlencoded', ...headers },
        body,
    });
    const text = await res.text();
    let json = null;
    try { json = JSON.parse(text); } catch { /* not JSON */ }
    return { status: res.status, text, json };
}

function form(fields) {
    return fields.map(([k, v]) => `${encodeURIComponent(k)}=${encodeURIComponent(v)}`).join('&');
}

async function signIn(srv, deviceToken, email) {
    const fields = email === undefined ? [['sDeviceToken', deviceToken]]
        : [['sEmail', email], ['sDeviceToken', deviceToken]];
    const res = await postForm(srv, form(fields));
    if (res.status !== 200 || res.json.responseCode !== 1) {
        throw new Error(`sign-in failed: ${res.status} ${res.text}`);
    }
    return res.json.responseMsg;
}

const openSockets = new Set();

// Opens a socket the way the game does: WebSocket only, query iUserId and sAuthToken.
function connect(srv, query, { reconnection = false } = {}) {
    const socket = io(srv.base, {
        path: '/socket.io/',
        transports: ['websocket'],
        query,
        reconnection,
        forceNew: true,
        timeout: 5000,
    });
    openSockets.add(socket);
    return new Promise((resolve, reject) => {
        socket.once('connect', () => resolve(socket));
        socket.once('connect_error', (err) => {
            socket.close();
            reject(err);
        });
    });
}

// Signs a device in over REST and opens its socket.
async function session(srv, deviceToken, email) {
    const login = await signIn(srv, deviceToken, email);
    const socket = await connect(srv, { iUserId: login.iUserId, sAuthToken: login.sAuthToken });
    return { login, socket, deviceToken };
}

function ask(socket, event, ...args) {
    return socket.timeout(ACK_TIMEOUT_MS).emitWithAck(event, ...args);
}

function closeAll() {
    for (const s of openSockets) s.close();
    openSockets.clear();
}

async function control(srv, method, route, body) {
    const res = await fetch(`http://127.0.0.1:${srv.controlPort}${route}`, {
        method,
        headers: body === undefined ? {} : { 'Content-Type': 'application/json' },
        body: body === undefined ? undefined : (typeof body === 'string' ? body : JSON.stringify(body)),
    });
    const text = await res.text();
    let json = null;
    try { json = JSON.parse(text); } catch { /* not JSON */ }
    return { status: res.status, json };
}

async function otpOf(srv, email) {
    const res = await control(srv, 'GET', `/otp?email=${encodeURIComponent(email)}`);
    if (res.status !== 200) throw new Error(`no OTP for ${email}: ${res.status}`);
    return res.json.otp;
}

// Runs the whole e-mail and OTP flow on a connected session; returns the verification reply.
async function verifyEmail(srv, s, email) {
    const added = await ask(s.socket, 'reqAddEmail', { sDeviceToken: s.deviceToken, email });
    if (added.success !== 1) throw new Error(`reqAddEmail failed: ${JSON.stringify(added)}`);
    return ask(s.socket, 'reqVerifyOtp', { Otp: await otpOf(srv, email) });
}

// Resolves with the next value pushed under the event.
function nextPush(socket, event) {
    return new Promise((resolve) => socket.once(event, resolve));
}

module.exports = {
    startServer, postForm, form, signIn, connect, session, ask, closeAll, control, otpOf,
    verifyEmail, nextPush,
};
