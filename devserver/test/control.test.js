'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startServer, postForm, form, signIn, session, connect, ask, closeAll, control, nextPush } = require('../testing/helpers');

let srv;
test.before(async () => { srv = await startServer(); });
test.beforeEach(async () => { await control(srv, 'POST', '/reset'); });
test.afterEach(() => closeAll());
test.after(async () => { await srv.stop(); });

test('GET /health answers ok with the game port and the socket count', async () => {
    await session(srv, 'dev-h');
    const res = await control(srv, 'GET', '/health');
    assert.equal(res.status, 200);
    assert.deepEqual(res.json, { ok: true, port: srv.port, sockets: 1 });
});

test('POST /script with a code answers the next requests of the event, then normal service', async () => {
    const s = await session(srv, 'dev-s');
    assert.equal((await control(srv, 'POST', '/script', { event: 'reqSaveScore', code: 7, errormessage: 'busy', times: 2 })).status, 200);
    assert.deepEqual(await ask(s.socket, 'reqSaveScore', { nScore: 10 }), { success: 7, errormessage: 'busy' });
    assert.deepEqual(await ask(s.socket, 'reqSaveScore', { nScore: 10 }), { success: 7, errormessage: 'busy' });
    assert.equal((await ask(s.socket, 'reqSaveScore', { nScore: 10 })).success, 1);
    // A scripted request changes no state: only the third save counted.
    assert.equal((await ask(s.socket, 'reqUserData', {})).oUserInfo.nScore, 10);
});

test('POST /script with a reply sends it verbatim, any JSON value, queued in order', async () => {
    const s = await session(srv, 'dev-s');
    await control(srv, 'POST', '/script', { event: 'reqLeaderBoard', reply: { success: 1, leader_board_list: [] } });
    await control(srv, 'POST', '/script', { event: 'reqLeaderBoard', reply: 'plain text' });
    await control(srv, 'POST', '/script', { event: 'reqLeaderBoard', reply: null });
    assert.deepEqual(await ask(s.socket, 'reqLeaderBoard', {}), { success: 1, leader_board_list: [] });
    assert.equal(await ask(s.socket, 'reqLeaderBoard', {}), 'plain text');
    assert.equal(await ask(s.socket, 'reqLeaderBoard', {}), null);
    assert.equal((await ask(s.socket, 'reqLeaderBoard', {})).leader_board_list.length, 1);
});

const badScripts = [
    {}, { event: '' }, { event: 'reqSaveScore' }, { event: 'reqSaveScore', code: 1, reply: {} },
    { event: 'reqSaveScore', code: 'x' }, { event: 'reqSaveScore', code: 1, times: 0 },
    { event: 'reqSaveScore', code: 1, errormessage: 5 },
];
test('POST /script refuses incomplete or contradictory bodies with 400', async () => {
    for (const body of badScripts) {
        const res = await control(srv, 'POST', '/script', body);
        assert.equal(res.status, 400, JSON.stringify(body));
        assert.equal(typeof res.json.error, 'string');
    }
});

test('POST /ack drop: the request is served but never acknowledged', async () => {
    const s = await session(srv, 'dev-a');
    await control(srv, 'POST', '/ack', { event: 'reqSaveScore', drop: true, times: 1 });
    let acked = false;
    s.socket.emit('reqSaveScore', { nScore: 55 }, () => { acked = true; });
    // Requests are answered in order: had the save been acknowledged, it would be by now.
    const u = (await ask(s.socket, 'reqUserData', {})).oUserInfo;
    assert.equal(acked, false);
    assert.equal(u.nHighScore, 55, 'the dropped request still took effect');
    // times: 1, so the next one is acknowledged again.
    assert.equal((await ask(s.socket, 'reqSaveScore', { nScore: 1 })).success, 1);
});

test('POST /ack delay: the acknowledgement comes after later ones', async () => {
    const s = await session(srv, 'dev-a');
    await control(srv, 'POST', '/ack', { event: 'reqLeaderBoard', delayMs: 300 });
    const order = [];
    const slow = ask(s.socket, 'reqLeaderBoard', {}).then(() => order.push('leaderboard'));
    const fast = ask(s.socket, 'reqUserData', {}).then(() => order.push('user'));
    await Promise.all([slow, fast]);
    assert.deepEqual(order, ['user', 'leaderboard']);
    // Setting neither delay nor drop restores prompt acknowledgements.
    await control(srv, 'POST', '/ack', { event: 'reqLeaderBoard', delayMs: 0, drop: false });
    const again = [];
    await Promise.all([
        ask(s.socket, 'reqLeaderBoard', {}).then(() => again.push('leaderboard')),
        ask(s.socket, 'reqUserData', {}).then(() => again.push('user')),
    ]);
    assert.deepEqual(again, ['leaderboard', 'user']);
});

test('POST /ack with "*" applies to every event without a setting of its own', async () => {
    const s = await session(srv, 'dev-a');
    await control(srv, 'POST', '/ack', { event: '*', drop: true });
    await control(srv, 'POST', '/ack', { event: 'reqUserData', delayMs: 1 });
    let acked = false;
    s.socket.emit('reqLeaderBoard', {}, () => { acked = true; });
    assert.equal((await ask(s.socket, 'reqUserData', {})).success, 1);
    assert.equal(acked, false);
    assert.equal((await control(srv, 'POST', '/ack', { event: 'x', drop: 'yes' })).status, 400);
});

test('POST /disconnect-all disconnects every socket, from the server or by closing the transport', async () => {
    const a = await session(srv, 'dev-a');
    const b = await session(srv, 'dev-b');
    const reasons = Promise.all([a, b].map((s) => new Promise((r) => s.socket.once('disconnect', r))));
    const res = await control(srv, 'POST', '/disconnect-all');
    assert.deepEqual(res.json, { ok: true, disconnected: 2 });
    assert.deepEqual(await reasons, ['io server disconnect', 'io server disconnect']);

    const c = await session(srv, 'dev-c');
    const reason = new Promise((r) => c.socket.once('disconnect', r));
    await control(srv, 'POST', '/disconnect-all', { transport: true });
    assert.equal(await reason, 'transport close');
});

test('POST /refuse turns new connections away until turned off; open ones stay', async () => {
    const open = await session(srv, 'dev-a');
    const login = await signIn(srv, 'dev-b');
    await control(srv, 'POST', '/refuse', { on: true });
    await assert.rejects(connect(srv, { iUserId: login.iUserId, sAuthToken: login.sAuthToken }),
        (err) => err.message === 'connection refused' && err.data.code === 503);
    assert.equal((await ask(open.socket, 'reqUserData', {})).success, 1);
    await control(srv, 'POST', '/refuse', { on: false });
    const s = await connect(srv, { iUserId: login.iUserId, sAuthToken: login.sAuthToken });
    assert.equal(s.connected, true);
    assert.equal((await control(srv, 'POST', '/refuse', {})).status, 400);
});

test('POST /rest: a status, a raw body, a closed connection, each for its count, then normal', async () => {
    const body = form([['sDeviceToken', 'dev-r']]);
    await control(srv, 'POST', '/rest', { status: 500, times: 2 });
    await control(srv, 'POST', '/rest', { body: '{"responseCode":5}' });
    await control(srv, 'POST', '/rest', { body: 'not json', status: 201 });
    await control(srv, 'POST', '/rest', { close: true });
    assert.equal((await postForm(srv, body)).status, 500);
    assert.equal((await postForm(srv, body)).status, 500);
    const five = await postForm(srv, body);
    assert.deepEqual([five.status, five.text], [200, '{"responseCode":5}']);
    const raw = await postForm(srv, body);
    assert.deepEqual([raw.status, raw.text], [201, 'not json']);
    await assert.rejects(postForm(srv, body));
    assert.equal((await postForm(srv, body)).json.responseCode, 1);
    assert.equal((await control(srv, 'POST', '/rest', {})).status, 400);
    assert.equal((await control(srv, 'POST', '/rest', { status: 99 })).status, 400);
});

test('POST /push sends an event to every socket', async () => {
    const a = await session(srv, 'dev-a');
    const b = await session(srv, 'dev-b');
    const payload = { success: 1, leader_board_list: [{ rank: 1, sName: 'X', nHighScore: 9, sUid: 'u' }], errormessage: '' };
    const got = Promise.all([nextPush(a.socket, 'leaderboardupdate'), nextPush(b.socket, 'leaderboardupdate')]);
    const res = await control(srv, 'POST', '/push', { event: 'leaderboardupdate', payload });
    assert.deepEqual(res.json, { ok: true, sent: 2 });
    assert.deepEqual(await got, [payload, payload]);
    assert.equal((await control(srv, 'POST', '/push', { event: 'disconnect' })).status, 400);
});

test('GET /log lists requests in order with kind, event, payload, user and time; filters apply', async () => {
    const before = Date.now();
    const s = await session(srv, 'dev-l');
    await ask(s.socket, 'reqSaveScore', { nScore: 3 });
    s.socket.emit('reqSaveScore', { nDistance: 40 });
    await ask(s.socket, 'reqLeaderBoard');
    const log = (await control(srv, 'GET', '/log')).json;
    assert.deepEqual(log.map((e) => [e.kind, e.event]), [
        ['rest', 'user/login'], ['connect', 'connect'], ['socket', 'reqSaveScore'],
        ['socket', 'reqSaveScore'], ['socket', 'reqLeaderBoard']]);
    assert.deepEqual(log[0].payload, { sDeviceToken: 'dev-l' });
    assert.deepEqual(log[0].fields, [['sDeviceToken', 'dev-l']]);
    assert.deepEqual(log[2].payload, { nScore: 3 });
    assert.deepEqual(log[3].payload, { nDistance: 40 });
    assert.equal(log[4].payload, null);
    for (const e of log) {
        assert.equal(e.userId, s.login.iUserId);
        assert.ok(e.t >= before && e.t <= Date.now());
    }
    const saves = (await control(srv, 'GET', '/log?kind=socket&event=reqSaveScore')).json;
    assert.equal(saves.length, 2);
    await control(srv, 'POST', '/clear-log');
    assert.deepEqual((await control(srv, 'GET', '/log')).json, []);
});

test('the log keeps the order of the form fields as sent', async () => {
    await postForm(srv, form([['sEmail', 'a@b.io'], ['sDeviceToken', 'dev-o']]));
    const [entry] = (await control(srv, 'GET', '/log?kind=rest')).json;
    assert.deepEqual(entry.fields, [['sEmail', 'a@b.io'], ['sDeviceToken', 'dev-o']]);
    assert.equal(entry.userId, null);
});

test('the log keeps payloads up to 16 KiB of JSON and marks bigger ones as truncated', async () => {
    const s = await session(srv, 'dev-t');
    await ask(s.socket, 'reqUserUpdate', { sName: 'y'.repeat(20000) });
    const [entry] = (await control(srv, 'GET', '/log?event=reqUserUpdate')).json;
    assert.equal(entry.payload.truncated, true);
    assert.ok(entry.payload.length > 20000);
});

test('GET /otp answers 404 without a password and 400 without an address', async () => {
    assert.equal((await control(srv, 'GET', '/otp?email=none@example.com')).status, 404);
    assert.equal((await control(srv, 'GET', '/otp')).status, 400);
});

test('POST /reset clears users, scripts, refusal and log, and drops every socket', async () => {
    const s = await session(srv, 'dev-z');
    await ask(s.socket, 'reqSaveScore', { nScore: 99 });
    await control(srv, 'POST', '/script', { event: 'reqUserData', code: 3 });
    await control(srv, 'POST', '/refuse', { on: true });
    const dropped = new Promise((r) => s.socket.once('disconnect', r));
    assert.deepEqual((await control(srv, 'POST', '/reset')).json, { ok: true });
    await dropped;
    assert.deepEqual((await control(srv, 'GET', '/users')).json, []);
    assert.deepEqual((await control(srv, 'GET', '/log')).json, []);
    const again = await session(srv, 'dev-z');
    const info = await ask(again.socket, 'reqUserData', {});
    assert.equal(info.success, 1);
    assert.equal(info.oUserInfo.nHighScore, 0);
});

test('unknown routes answer 404, wrong methods 405, bad JSON 400', async () => {
    assert.equal((await control(srv, 'GET', '/nothing')).status, 404);
    assert.equal((await control(srv, 'GET', '/reset')).status, 405);
    assert.equal((await control(srv, 'POST', '/script', '{not json')).status, 400);
    assert.equal((await control(srv, 'POST', '/script', '[1,2]')).status, 400);
});

test('the control interface is not reachable on the game port', async () => {
    const res = await fetch(`${srv.base}health`);
    assert.equal(res.status, 404);
});

test('POST /ack with "*" and no delay or drop clears every rule, per event ones too', async () => {
    const s = await session(srv, 'dev-star');
    await control(srv, 'POST', '/ack', { event: 'reqSaveScore', drop: true });
    await control(srv, 'POST', '/ack', { event: 'reqLeaderBoard', delayMs: 60000 });
    assert.equal((await control(srv, 'POST', '/ack', { event: '*', delayMs: 0, drop: false })).status, 200);
    assert.equal((await ask(s.socket, 'reqSaveScore', { nScore: 3 })).success, 1);
    assert.equal((await ask(s.socket, 'reqLeaderBoard', {})).success, 1);
});

test('POST /reply-field serves the request but sends the field in another kind', async () => {
    const s = await session(srv, 'dev-field');
    const res = await control(srv, 'POST', '/reply-field',
        { event: 'reqSaveScore', path: 'response.nCoinEarned', value: 0.5 });
    assert.equal(res.status, 200);
    const reply = await ask(s.socket, 'reqSaveScore', { nScore: 40 });
    assert.equal(reply.success, 1);
    assert.equal(reply.response.nCoinEarned, 0.5);
    assert.equal(reply.response.nHighScore, 40, 'the save itself was served');
    assert.equal(Number.isInteger((await ask(s.socket, 'reqSaveScore', { nScore: 41 })).response.nCoinEarned), true,
        'only the next reply');
    for (const body of [{ event: 'reqSaveScore', value: 1 }, { event: 'reqSaveScore', path: 'a..b', value: 1 },
        { event: 'reqSaveScore', path: '__proto__.x', value: 1 }, { event: 'reqSaveScore', path: 'x' }]) {
        assert.equal((await control(srv, 'POST', '/reply-field', body)).status, 400, JSON.stringify(body));
    }
});
