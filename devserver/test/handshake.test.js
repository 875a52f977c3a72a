'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startServer, signIn, connect, closeAll, control, ask } = require('../testing/helpers');

let srv;
test.before(async () => { srv = await startServer(); });
test.afterEach(() => closeAll());
test.after(async () => { await srv.stop(); });

test('a socket with the identifier and token of a sign-in connects and is served', async () => {
    const login = await signIn(srv, 'device-hs-1');
    const socket = await connect(srv, { iUserId: login.iUserId, sAuthToken: login.sAuthToken });
    assert.equal(socket.connected, true);
    const reply = await ask(socket, 'reqUserData', {});
    assert.equal(reply.oUserInfo._id, login.iUserId);
});

test('an older token of the same user still connects after a new sign-in', async () => {
    const first = await signIn(srv, 'device-hs-2');
    await signIn(srv, 'device-hs-2');
    const socket = await connect(srv, { iUserId: first.iUserId, sAuthToken: first.sAuthToken });
    assert.equal(socket.connected, true);
});

test('the handshake is refused with a connect error when the query is wrong', async (t) => {
    const login = await signIn(srv, 'device-hs-3');
    const other = await signIn(srv, 'device-hs-4');
    const cases = [
        ['no query at all', {}],
        ['no token', { iUserId: login.iUserId }],
        ['no identifier', { sAuthToken: login.sAuthToken }],
        ['a made-up token', { iUserId: login.iUserId, sAuthToken: 'f'.repeat(48) }],
        ["another user's token", { iUserId: login.iUserId, sAuthToken: other.sAuthToken }],
        ['an empty identifier', { iUserId: '', sAuthToken: login.sAuthToken }],
    ];
    for (const [what, query] of cases) {
        await t.test(what, async () => {
            await assert.rejects(connect(srv, query), (err) => {
                assert.equal(err.message, 'unauthorized');
                assert.equal(err.data.code, 204);
                return true;
            });
        });
    }
});

test('the handshake log records refusals and acceptances without the token', async () => {
    await control(srv, 'POST', '/clear-log');
    const login = await signIn(srv, 'device-hs-5');
    await assert.rejects(connect(srv, { iUserId: login.iUserId, sAuthToken: 'nope' }));
    await connect(srv, { iUserId: login.iUserId, sAuthToken: login.sAuthToken });
    const log = (await control(srv, 'GET', '/log?kind=connect')).json;
    assert.deepEqual(log.map((e) => [e.accepted, e.reason ?? null, e.userId]),
        [[false, 'unauthorized', login.iUserId], [true, null, login.iUserId]]);
    assert.ok(!JSON.stringify(log).includes(login.sAuthToken));
});

test('tokens do not survive a reset', async () => {
    const login = await signIn(srv, 'device-hs-6');
    await control(srv, 'POST', '/reset');
    await assert.rejects(connect(srv, { iUserId: login.iUserId, sAuthToken: login.sAuthToken }),
        /unauthorized/);
});

test('a namespace other than the root one is refused', async () => {
    const { io } = require('socket.io-client');
    const login = await signIn(srv, 'device-hs-7');
    const socket = io(`${srv.base}other`, {
        transports: ['websocket'], reconnection: false, forceNew: true,
        query: { iUserId: login.iUserId, sAuthToken: login.sAuthToken },
    });
    try {
        const err = await new Promise((resolve) => socket.once('connect_error', resolve));
        assert.match(err.message, /Invalid namespace/);
    } finally {
        socket.close();
    }
});

test('--ping-interval and --ping-timeout set the ping the client must answer', async () => {
    const fast = await startServer(['--port', '0', '--quiet', '--ping-interval', '50', '--ping-timeout', '1000']);
    try {
        const login = await signIn(fast, 'device-ping');
        const socket = await connect(fast, { iUserId: login.iUserId, sAuthToken: login.sAuthToken });
        // With the default interval the first ping would come after 25 s.
        for (let i = 0; i < 3; ++i) await new Promise((resolve) => socket.io.once('ping', resolve));
        assert.equal(socket.connected, true);
    } finally {
        closeAll();
        await fast.stop();
    }
});
