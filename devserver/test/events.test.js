'use strict';
// User details, user name, leaderboard, score and distance saves, the leaderboard push, and
// payloads of the wrong kind.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startServer, session, ask, closeAll, control, nextPush } = require('../testing/helpers');

const USER_INFO_KEYS = ['_id', 'sUid', 'sDeviceToken', 'sEmail', 'sOrvanId', 'sName', 'nAvatarId',
    'nAvatarBg', 'oUserLevelData', 'nMaxLevel', 'nScore', 'nHighScore', 'nDistance', 'nEnergy',
    'nGems', 'nGold', 'bMaintainanceOn', 'sIosAppMajorVersion', 'sAndroidAppMajorVersion',
    'sIosAppMinorVersion', 'sAndroidAppMinorVersion', 'bAndroidUpdate', 'bIosUpdate',
    'sAndroidUpdateUrl', 'sIosUpdateUrl', 'sDeletionLink'];

let srv;
test.before(async () => { srv = await startServer(['--port', '0', '--control-port', '0', '--leaderboard-size', '3']); });
test.beforeEach(async () => { await control(srv, 'POST', '/reset'); });
test.afterEach(() => closeAll());
test.after(async () => { await srv.stop(); });

test('reqUserData answers the whole user record, with or without the version field', async () => {
    const s = await session(srv, 'dev-u');
    for (const args of [[{ sAndroidVersionId: '1.0.3' }], [{}], []]) {
        const reply = await ask(s.socket, 'reqUserData', ...args);
        assert.deepEqual(Object.keys(reply), ['success', 'errormessage', 'oUserInfo']);
        assert.equal(reply.success, 1);
        assert.deepEqual(Object.keys(reply.oUserInfo), USER_INFO_KEYS);
        const u = reply.oUserInfo;
        assert.equal(u._id, s.login.iUserId);
        assert.equal(u.sDeviceToken, 'dev-u');
        assert.match(u.sName, /^Pilot\d{5}$/);
        assert.deepEqual([u.nScore, u.nHighScore, u.nDistance], [0, 0, 0]);
        assert.deepEqual(Object.keys(u.oUserLevelData), ['nLevel', 'nMapID', 'nCurrentStar']);
    }
    assert.equal((await ask(s.socket, 'reqUserData', { sAndroidVersionId: 3 })).success, 2);
});

test('reqUserUpdate accepts a new name and refuses others with readyToChange 0', async () => {
    const a = await session(srv, 'dev-a');
    const b = await session(srv, 'dev-b');
    const ok = await ask(a.socket, 'reqUserUpdate', { sName: 'Nova' });
    assert.deepEqual(Object.keys(ok), ['success', 'errormessage', 'response']);
    assert.deepEqual(Object.keys(ok.response), ['sName', 'sMsgShow', 'readyToChange']);
    assert.equal(ok.success, 1);
    assert.equal(ok.response.readyToChange, 1);
    assert.equal(ok.response.sName, 'Nova');
    assert.equal((await ask(a.socket, 'reqUserData', {})).oUserInfo.sName, 'Nova');

    const refusals = [
        [a, 'Nova', /same/],
        [b, 'nova', /taken/],
        [b, '', /empty/],
        [b, '   ', /empty/],
        [b, 'x'.repeat(21), /at most 20/],
        [b, ' Nova2', /letters/],
        [b, 'Nova<script>', /letters/],
    ];
    for (const [s, name, why] of refusals) {
        const reply = await ask(s.socket, 'reqUserUpdate', { sName: name });
        assert.equal(reply.success, 1, name);
        assert.equal(reply.response.readyToChange, 0, name);
        assert.match(reply.response.sMsgShow, why, name);
    }
    assert.equal((await ask(a.socket, 'reqUserUpdate', { sName: 'nova' })).response.readyToChange, 1,
        'a change of case of your own name is a change');
    for (const bad of [{}, { sName: 12 }, { sName: null }]) {
        assert.equal((await ask(b.socket, 'reqUserUpdate', bad)).success, 2);
    }
});

test('reqSaveScore keeps the last score and the best score, and the distance', async () => {
    const s = await session(srv, 'dev-s');
    const steps = [
        [{ nScore: 1234 }, { nScore: 1234, nHighScore: 1234 }],
        [{ nScore: 800 }, { nScore: 800, nHighScore: 1234 }],
        [{ nDistance: 5600 }, { nScore: 800, nHighScore: 1234 }],
        [{ nScore: 2000 }, { nScore: 2000, nHighScore: 2000 }],
        [{ nScore: 0 }, { nScore: 0, nHighScore: 2000 }],
    ];
    for (const [payload, expected] of steps) {
        const reply = await ask(s.socket, 'reqSaveScore', payload);
        assert.deepEqual(reply, { success: 1, response: { ...expected, nCoinEarned: 0 }, errormessage: '' });
    }
    const u = (await ask(s.socket, 'reqUserData', {})).oUserInfo;
    assert.deepEqual([u.nScore, u.nHighScore, u.nDistance], [0, 2000, 5600]);
});

const badSaves = [{}, { nScore: '10' }, { nScore: -1 }, { nScore: 1.5 }, { nScore: 2147483648 },
    { nDistance: null }, { nDistance: true }, { nScore: 5, nDistance: 'far' }];
for (const payload of badSaves) {
    test(`reqSaveScore with ${JSON.stringify(payload)} fails with 2 and changes nothing`, async () => {
        const s = await session(srv, 'dev-s');
        await ask(s.socket, 'reqSaveScore', { nScore: 7 });
        const reply = await ask(s.socket, 'reqSaveScore', payload);
        assert.equal(reply.success, 2);
        assert.equal(typeof reply.errormessage, 'string');
        const u = (await ask(s.socket, 'reqUserData', {})).oUserInfo;
        assert.deepEqual([u.nScore, u.nHighScore, u.nDistance], [7, 7, 0]);
    });
}

test('reqLeaderBoard answers the own row first, then the ranking, best first', async () => {
    const players = [];
    for (const [device, name, score] of [['d1', 'Ace', 500], ['d2', 'Bo', 900], ['d3', 'Cy', 700], ['d4', 'Di', 100]]) {
        const s = await session(srv, device);
        await ask(s.socket, 'reqUserUpdate', { sName: name });
        await ask(s.socket, 'reqSaveScore', { nScore: score });
        players.push(s);
    }
    const fresh = await session(srv, 'd5');
    const board = await ask(players[0].socket, 'reqLeaderBoard', {});
    assert.deepEqual(Object.keys(board), ['success', 'leader_board_list', 'errormessage']);
    assert.equal(board.success, 1);
    const uid = (await ask(players[0].socket, 'reqUserData', {})).oUserInfo.sUid;
    assert.deepEqual(board.leader_board_list[0], { rank: 3, sName: 'Ace', nHighScore: 500, sUid: uid });
    // --leaderboard-size 3: three ranking rows.
    assert.deepEqual(board.leader_board_list.slice(1).map((r) => [r.rank, r.sName, r.nHighScore]),
        [[1, 'Bo', 900], [2, 'Cy', 700], [3, 'Ace', 500]]);
    // A player without a score stands after everyone ranked.
    const own = (await ask(fresh.socket, 'reqLeaderBoard')).leader_board_list[0];
    assert.equal(own.rank, 5);
    assert.equal(own.nHighScore, 0);
});

test('equal best scores rank by who reached the score first', async () => {
    const a = await session(srv, 'da');
    const b = await session(srv, 'db');
    await ask(b.socket, 'reqSaveScore', { nScore: 300 });
    await ask(a.socket, 'reqSaveScore', { nScore: 300 });
    const rows = (await ask(a.socket, 'reqLeaderBoard', {})).leader_board_list.slice(1);
    assert.deepEqual(rows.map((r) => r.sUid), [
        (await ask(b.socket, 'reqUserData', {})).oUserInfo.sUid,
        (await ask(a.socket, 'reqUserData', {})).oUserInfo.sUid,
    ]);
});

test('a save that changes the ranking pushes "leaderboardupdate" to every socket', async () => {
    const a = await session(srv, 'da');
    const b = await session(srv, 'db');
    const pushedA = nextPush(a.socket, 'leaderboardupdate');
    const pushedB = nextPush(b.socket, 'leaderboardupdate');
    await ask(a.socket, 'reqSaveScore', { nScore: 1500 });
    const [pa, pb] = await Promise.all([pushedA, pushedB]);
    assert.deepEqual(pa, pb);
    assert.deepEqual(Object.keys(pa), ['success', 'leader_board_list', 'errormessage']);
    assert.equal(pa.success, 1);
    assert.deepEqual(pa.leader_board_list.map((r) => [r.rank, r.nHighScore]), [[1, 1500]]);
    assert.deepEqual(Object.keys(pa.leader_board_list[0]), ['rank', 'sName', 'nHighScore', 'sUid']);
});

test('saves that leave the ranking as it was push nothing', async () => {
    const a = await session(srv, 'da');
    await ask(a.socket, 'reqSaveScore', { nScore: 1500 });
    let pushes = 0;
    a.socket.on('leaderboardupdate', () => { pushes += 1; });
    await ask(a.socket, 'reqSaveScore', { nScore: 900 }); // below the best score
    await ask(a.socket, 'reqSaveScore', { nDistance: 4000 });
    await ask(a.socket, 'reqSaveScore', { nScore: 1500 }); // equal to it
    // A push would have been sent before the acknowledgement of a later request.
    await ask(a.socket, 'reqUserData', {});
    assert.equal(pushes, 0);
});

test('a save below the shown ranking pushes nothing; one that enters it does', async () => {
    const sockets = [];
    for (const [d, score] of [['d1', 900], ['d2', 800], ['d3', 700]]) {
        const s = await session(srv, d);
        await ask(s.socket, 'reqSaveScore', { nScore: score });
        sockets.push(s);
    }
    const late = await session(srv, 'd4');
    let pushes = [];
    late.socket.on('leaderboardupdate', (p) => pushes.push(p));
    await ask(late.socket, 'reqSaveScore', { nScore: 100 }); // fourth of three shown rows
    await ask(late.socket, 'reqUserData', {});
    assert.equal(pushes.length, 0);
    await ask(late.socket, 'reqSaveScore', { nScore: 850 });
    await ask(late.socket, 'reqUserData', {});
    assert.equal(pushes.length, 1);
    assert.deepEqual(pushes[0].leader_board_list.map((r) => r.nHighScore), [900, 850, 800]);
});

// Every request event answers a payload of the wrong kind with code 2.
const wrongKinds = ['text', 12, true, ['array'], null];
const needsObject = ['reqOrvanCommonLoginData', 'reqOrvanCommonLogoutData', 'reqAddEmail',
    'reqVerifyOtp', 'reqUpdateOrvanData', 'reqUserUpdate', 'reqSaveScore'];
const objectOptional = ['reqUserData', 'reqLeaderBoard'];
test('payloads of the wrong kind fail with 2 and the connection stays up', async () => {
    const s = await session(srv, 'dev-w');
    for (const event of [...needsObject, ...objectOptional]) {
        for (const payload of wrongKinds) {
            if (payload === null && objectOptional.includes(event)) continue;
            const reply = await ask(s.socket, event, payload);
            assert.equal(reply.success, 2, `${event} ${JSON.stringify(payload)}`);
            assert.equal(typeof reply.errormessage, 'string');
        }
        if (needsObject.includes(event)) assert.equal((await ask(s.socket, event)).success, 2, event);
    }
    assert.equal(s.socket.connected, true);
});

test('an unknown event fails with 404; one sent without acknowledgement is still served', async () => {
    const s = await session(srv, 'dev-x');
    assert.deepEqual(await ask(s.socket, 'reqSaveDistance', { nDistance: 1 }),
        { success: 404, errormessage: 'unknown event "reqSaveDistance"' });
    assert.equal((await ask(s.socket, 'constructor', {})).success, 404);
    s.socket.emit('reqSaveScore', { nScore: 42 });
    const u = (await ask(s.socket, 'reqUserData', {})).oUserInfo;
    assert.equal(u.nHighScore, 42);
});

test('a payload over the size limit drops that connection only', async () => {
    const big = await session(srv, 'dev-big');
    const other = await session(srv, 'dev-other');
    const gone = new Promise((resolve) => big.socket.once('disconnect', resolve));
    big.socket.emit('reqUserUpdate', { sName: 'x'.repeat(100 * 1024) });
    await gone;
    assert.equal((await ask(other.socket, 'reqUserData', {})).success, 1);
});
