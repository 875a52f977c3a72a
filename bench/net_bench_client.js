'use strict';
// The official JavaScript client's side of NetBench: acknowledgement round trips one at a
// time (median and 99th percentile) and acknowledgements per second with many in flight,
// measured exactly as NetBench.cpp measures the engine's client. Prints one JSON line.
//
// Environment: ORVAN_DEVSERVER_DIR, ORVAN_BASE_URL, ORVAN_USER_ID, ORVAN_TOKEN,
// ORVAN_ROUND_TRIPS, ORVAN_BURST, ORVAN_BURSTS, ORVAN_EVENT.

const path = require('node:path');
const { io } = require(path.join(process.env.ORVAN_DEVSERVER_DIR, 'node_modules', 'socket.io-client'));

const roundTrips = Number(process.env.ORVAN_ROUND_TRIPS || 2000);
const burst = Number(process.env.ORVAN_BURST || 1000);
const bursts = Number(process.env.ORVAN_BURSTS || 5);
const event = process.env.ORVAN_EVENT || 'reqBenchEcho';
const payload = { nScore: 1234, sName: 'bench' };

function emitWithAck(socket) {
    return new Promise((resolve, reject) => {
        socket.timeout(10000).emit(event, payload, (err) => (err ? reject(err) : resolve()));
    });
}

function percentile(sorted, p) {
    return sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];
}

async function main() {
    const socket = io(process.env.ORVAN_BASE_URL, {
        path: '/socket.io/',
        transports: ['websocket'],
        forceNew: true,
        query: { iUserId: process.env.ORVAN_USER_ID, sAuthToken: process.env.ORVAN_TOKEN },
    });
    await new Promise((resolve, reject) => {
        socket.once('connect', resolve);
        socket.once('connect_error', reject);
    });
    for (let i = 0; i < 100; i++) await emitWithAck(socket);  // warm-up

    const times = [];
    for (let i = 0; i < roundTrips; i++) {
        const start = process.hrtime.bigint();
        await emitWithAck(socket);
        times.push(Number(process.hrtime.bigint() - start) / 1000);
    }
    times.sort((a, b) => a - b);

    let acks = 0;
    const burstStart = process.hrtime.bigint();
    for (let b = 0; b < bursts; b++) {
        const all = [];
        for (let i = 0; i < burst; i++) all.push(emitWithAck(socket));
        await Promise.all(all);
        acks += burst;
    }
    const seconds = Number(process.hrtime.bigint() - burstStart) / 1e9;

    process.stdout.write(`${JSON.stringify({
        p50_us: percentile(times, 0.5),
        p99_us: percentile(times, 0.99),
        acks_per_s: acks / seconds,
    })}\n`);
    socket.disconnect();
}

main().then(() => process.exit(0), (err) => {
    process.stderr.write(`${err.stack || err}\n`);
    process.exit(1);
});
