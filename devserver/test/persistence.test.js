'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { startServer, signIn, session, connect, ask, closeAll, control, verifyEmail } = require('../testing/helpers');

let dir;
test.before(() => { dir = fs.mkdtempSync(path.join(os.tmpdir(), 'devserver-users-')); });
test.afterEach(() => closeAll());
test.after(() => { fs.rmSync(dir, { recursive: true, force: true }); });

function args(file) {
    return ['--port', '0', '--control-port', '0', '--users', file];
}

test('users, accounts and scores survive a restart', async () => {
    const file = path.join(dir, 'users.json');
    const first = await startServer(args(file));
    let account;
    let guestId;
    try {
        const s = await session(first, 'phone');
        await ask(s.socket, 'reqUserUpdate', { sName: 'Keeper' });
        account = await verifyEmail(first, s, 'keeper@example.com');
        await ask(s.socket, 'reqSaveScore', { nScore: 4321 });
        await ask(s.socket, 'reqSaveScore', { nDistance: 9876 });
        await ask(s.socket, 'reqUpdateOrvanData', { sDeviceToken: 'phone', email: 'keeper@example.com', avatar: 3, avatar_bg: 1 });
        guestId = (await signIn(first, 'tablet')).iUserId;
    } finally {
        closeAll();
        await first.stop();
    }
    const saved = JSON.parse(fs.readFileSync(file, 'utf8'));
    assert.equal(saved.format, 1);
    assert.deepEqual(fs.readdirSync(dir).sort(), ['users.json', 'users.json.tokens'],
        'no temporary file is left behind');

    const second = await startServer(args(file));
    try {
        // The device signs in again, with its address.
        const s = await session(second, 'phone', 'keeper@example.com');
        assert.equal(s.login.iUserId, account.user_id);
        const u = (await ask(s.socket, 'reqUserData', {})).oUserInfo;
        assert.deepEqual([u.sName, u.sEmail, u.sOrvanId, u.nHighScore, u.nDistance, u.nAvatarId, u.nAvatarBg],
            ['Keeper', 'keeper@example.com', account.orvan_id, 4321, 9876, 3, 1]);
        const data = await ask(s.socket, 'reqOrvanCommonLoginData', { sDeviceToken: 'phone' });
        assert.equal(data.orvan_id, account.orvan_id);
        assert.equal((await signIn(second, 'tablet')).iUserId, guestId);
        const board = await ask(s.socket, 'reqLeaderBoard', {});
        assert.deepEqual(board.leader_board_list[0].rank, 1);
    } finally {
        closeAll();
        await second.stop();
    }
});

test('a reset empties the users file too', async () => {
    const file = path.join(dir, 'reset.json');
    const srv = await startServer(args(file));
    try {
        await signIn(srv, 'phone');
        assert.equal(JSON.parse(fs.readFileSync(file, 'utf8')).users.length, 1);
        await control(srv, 'POST', '/reset');
        assert.equal(JSON.parse(fs.readFileSync(file, 'utf8')).users.length, 0);
    } finally {
        await srv.stop();
    }
});

const broken = [
    ['not JSON', '{"format":1,'],
    ['an unknown format', '{"format":99,"seq":0,"users":[],"devices":[]}'],
    ['a user of the wrong shape', '{"format":1,"seq":0,"users":[{"_id":5}],"devices":[]}'],
];
for (const [what, text] of broken) {
    test(`a users file that is ${what} stops the start with exit code 1 and is left alone`, async () => {
        const file = path.join(dir, `broken-${what.replace(/\W+/g, '-')}.json`);
        fs.writeFileSync(file, text);
        await assert.rejects(startServer(args(file)), /exited with 1/);
        assert.equal(fs.readFileSync(file, 'utf8'), text);
    });
}

test('a users file in a folder that does not exist stops the start with exit code 1', async () => {
    await assert.rejects(startServer(args(path.join(dir, 'missing', 'users.json'))), /exited with 1/);
});

test('bad command lines exit with code 2 and the usage', async () => {
    for (const argv of [[], ['--port', 'x'], ['--port', '70000'], ['--port', '0', '--bogus'],
        ['--port', '0', '--otp-ttl', '0']]) {
        await assert.rejects(startServer(argv), (err) => /exited with 2/.test(err.message)
            && /usage:/.test(err.message), JSON.stringify(argv));
    }
});

test('a bare port number works like --port', async () => {
    const srv = await startServer(['0', '--quiet']);
    try {
        assert.match(srv.lines[0], /^listening \d+$/);
    } finally {
        await srv.stop();
    }
});

test('SIGTERM stops the server with exit code 0', async () => {
    const srv = await startServer();
    await session(srv, 'phone');
    const { code } = await srv.stop();
    assert.equal(code, 0);
});

test('a restart on the same port keeps the issued tokens; revoked ones are refused', async () => {
    const file = path.join(dir, 'tokens-users.json');
    const first = await startServer(args(file));
    let login;
    let port;
    try {
        login = await signIn(first, 'phone-t');
        port = first.port;
        const s = await session(first, 'phone-t');
        await ask(s.socket, 'reqSaveScore', { nScore: 77 });
    } finally {
        closeAll();
        await first.stop();
    }
    const second = await startServer(['--port', String(port), '--control-port', '0', '--users', file]);
    try {
        assert.equal(second.port, port);
        const socket = await connect(second, { iUserId: login.iUserId, sAuthToken: login.sAuthToken });
        assert.equal((await ask(socket, 'reqUserData', {})).oUserInfo.nHighScore, 77);
        closeAll();
        const revoked = await control(second, 'POST', '/revoke-tokens', {});
        assert.equal(revoked.status, 200);
        assert.ok(revoked.json.revoked >= 2);
        await assert.rejects(connect(second, { iUserId: login.iUserId, sAuthToken: login.sAuthToken }),
            (err) => err.message === 'unauthorized' && err.data.code === 204);
    } finally {
        closeAll();
        await second.stop();
    }
});
