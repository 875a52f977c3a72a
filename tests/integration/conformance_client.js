'use strict';
// The conformance scenario run by the official JavaScript client (socket.io-client), printing
// one line per event, acknowledgement and disconnection. ConformanceTest.cpp runs the same
// scenario with the engine's client against the same server and compares the lines.
//
// Environment: ORVAN_DEVSERVER_DIR (for its node_modules), ORVAN_BASE_URL, ORVAN_CONTROL_PORT,
// ORVAN_USER_ID, ORVAN_TOKEN.

const path = require('node:path');
const { io } = require(path.join(process.env.ORVAN_DEVSERVER_DIR, 'node_modules', 'socket.io-client'));

const base = process.env.ORVAN_BASE_URL;
const controlPort = process.env.ORVAN_CONTROL_PORT;
const lines = [];

// JSON with keys sorted at every level, as the engine's JSON library prints it.
function canonical(value) {
    if (value === undefined) return 'null';
    if (Array.isArray(value)) return `[${value.map(canonical).join(',')}]`;
    if (value !== null && typeof value === 'object') {
        return `{${Object.keys(value).sort().map((k) => `${JSON.stringify(k)}:${canonical(value[k])}`).join(',')}}`;
    }
    return JSON.stringify(value);
}

function note(line) {
    lines.push(line);
    process.stdout.write(`${line}\n`);
}

function sleep(ms) {
    return new Promise((resolve) => setTimeout(resolve, ms));
}

// Waits until `line` appears after the line that the previous wait found.
let cursor = 0;
async function waitFor(line, limitMs = 10000) {
    const end = Date.now() + limitMs;
    for (;;) {
        const found = lines.indexOf(line, cursor);
        if (found >= 0) {
            cursor = found + 1;
            return;
        }
        if (Date.now() > end) throw new Error(`timed out waiting for "${line}"`);
        await sleep(2);
    }
}

async function control(method, route, body) {
    const res = await fetch(`http://127.0.0.1:${controlPort}${route}`, {
        method,
        headers: { 'Content-Type': 'application/json' },
        body: method === 'POST' ? JSON.stringify(body ?? {}) : undefined,
    });
    if (res.status !== 200) throw new Error(`control ${route} answered ${res.status}`);
    return res.json();
}

function makeSocket(token) {
    const socket = io(base, {
        path: '/socket.io/',
        transports: ['websocket'],
        reconnection: true,
        reconnectionAttempts: 10,
        reconnectionDelay: 100,
        reconnectionDelayMax: 100,
        randomizationFactor: 0,
        timeout: 10000,
        autoConnect: false,
        forceNew: true,
        query: { iUserId: process.env.ORVAN_USER_ID, sAuthToken: token },
    });
    socket.on('connect', () => note('connect'));
    socket.on('disconnect', (reason) => note(`disconnect ${reason}`));
    socket.on('connect_error', (err) => note(`error ${err.message}`));
    socket.io.on('reconnect_attempt', () => note('connecting'));
    socket.onAny((event, ...args) => note(`event ${event} ${canonical(args[0])}`));
    return socket;
}

function open(socket) {
    note('connecting');
    socket.connect();
}

function emitWithAck(socket, event, payload, timeoutMs) {
    socket.timeout(timeoutMs).emit(event, payload, (err, ...args) => {
        if (err) note(`ack-error ${event} ${err.message}`);
        else note(`ack ${event} ${canonical(args)}`);
    });
}

async function main() {
    // A refused connection: reported, and not retried.
    const refused = makeSocket('not-the-token');
    open(refused);
    await waitFor('error unauthorized');
    await sleep(300);
    refused.close();

    const socket = makeSocket(process.env.ORVAN_TOKEN);
    open(socket);
    await waitFor('connect');

    await control('POST', '/script', { event: 'reqEcho', reply: { success: 1, errormessage: '', list: [3, 1] } });
    emitWithAck(socket, 'reqEcho', { nScore: 12 }, 5000);
    await waitFor('ack reqEcho [{"errormessage":"","list":[3,1],"success":1}]');

    await control('POST', '/ack', { event: 'reqDrop', drop: true, times: 1 });
    emitWithAck(socket, 'reqDrop', {}, 300);
    await waitFor('ack-error reqDrop operation has timed out');

    await control('POST', '/push', { event: 'leaderboardupdate', payload: { success: 1, leader_board_list: [{ rank: 1, sName: 'A' }] } });
    await control('POST', '/push', { event: 'bare' });
    await waitFor('event bare null');

    await control('POST', '/disconnect-all', { transport: true });
    await waitFor('connect');

    await control('POST', '/disconnect-all', { transport: false });
    await waitFor('disconnect io server disconnect');
    await sleep(300);

    await control('POST', '/script', { event: 'reqQueued', reply: 'queued reply' });
    emitWithAck(socket, 'reqQueued', { early: true }, 5000);
    open(socket);
    await waitFor('ack reqQueued ["queued reply"]');

    await control('POST', '/ack', { event: 'reqSlow', delayMs: 2000, times: 1 });
    emitWithAck(socket, 'reqSlow', {}, 5000);
    await sleep(50);
    socket.disconnect();
    await sleep(300);
    note('end');
}

main().then(() => process.exit(0), (err) => {
    process.stderr.write(`${err.stack || err}\n`);
    note('failed');
    process.exit(1);
});
