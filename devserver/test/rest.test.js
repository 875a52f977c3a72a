'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const http = require('node:http');
const { startServer, postForm, form, signIn, control } = require('../testing/helpers');

let srv;
test.before(async () => { srv = await startServer(); });
test.after(async () => { await srv.stop(); });

test('prints the listening port, then the control port, and nothing else on stdout', async () => {
    assert.match(srv.lines[0], /^listening \d+$/);
    assert.match(srv.lines[1], /^control \d+$/);
    assert.notEqual(srv.port, 0);
    assert.notEqual(srv.controlPort, srv.port);
    const health = await control(srv, 'GET', '/health');
    assert.equal(health.json.port, srv.port);
});

test('without --control-port only the listening line is printed and no control port opens', async () => {
    const plain = await startServer(['--port', '0', '--quiet']);
    try {
        assert.equal(plain.lines.length, 1);
        assert.match(plain.lines[0], /^listening \d+$/);
        const login = await signIn(plain, 'device-plain');
        assert.equal(typeof login.iUserId, 'string');
    } finally {
        await plain.stop();
    }
});

test('a device sign-in answers the envelope with a user identifier and an access token', async () => {
    const res = await postForm(srv, form([['sDeviceToken', 'device-rest-1']]));
    assert.equal(res.status, 200);
    assert.deepEqual(Object.keys(res.json), ['responseCode', 'responseMsg', 'responseInfo']);
    assert.equal(res.json.responseCode, 1);
    assert.deepEqual(Object.keys(res.json.responseMsg), ['iUserId', 'sAuthToken']);
    assert.match(res.json.responseMsg.iUserId, /^[0-9a-f]{24}$/);
    assert.match(res.json.responseMsg.sAuthToken, /^[0-9a-f]{48}$/);
    assert.equal(typeof res.json.responseInfo, 'string');
});

test('the same device keeps its user, with a fresh token per sign-in; another device gets another user', async () => {
    const a1 = await signIn(srv, 'device-rest-2');
    const a2 = await signIn(srv, 'device-rest-2');
    const b = await signIn(srv, 'device-rest-3');
    assert.equal(a1.iUserId, a2.iUserId);
    assert.notEqual(a1.sAuthToken, a2.sAuthToken);
    assert.notEqual(a1.iUserId, b.iUserId);
});

const failures = [
    ['no sDeviceToken', form([['sEmail', 'a@b.io']]), 2],
    ['an empty sDeviceToken', form([['sDeviceToken', '']]), 2],
    ['a control character in sDeviceToken', form([['sDeviceToken', 'ab\ncd']]), 2],
    ['a sDeviceToken of 257 characters', form([['sDeviceToken', 'x'.repeat(257)]]), 2],
    ['sDeviceToken given twice', form([['sDeviceToken', 'd1'], ['sDeviceToken', 'd2']]), 2],
    ['an empty body', '', 2],
    ['a body that is not a form', '%%%&&&==', 2],
    ['an sEmail never verified on the device', form([['sEmail', 'nobody@example.com'], ['sDeviceToken', 'device-rest-4']]), 3],
    ['an sEmail on a device never seen', form([['sEmail', 'x@example.com'], ['sDeviceToken', 'device-unseen']]), 3],
];
for (const [what, body, code] of failures) {
    test(`a sign-in with ${what} answers 200 with responseCode ${code}`, async () => {
        const res = await postForm(srv, body);
        assert.equal(res.status, 200);
        assert.equal(res.json.responseCode, code);
        assert.deepEqual(res.json.responseMsg, {});
        assert.equal(typeof res.json.responseInfo, 'string');
    });
}

test('an empty sEmail counts as no address', async () => {
    const res = await postForm(srv, form([['sEmail', ''], ['sDeviceToken', 'device-rest-5']]));
    assert.equal(res.json.responseCode, 1);
});

test('unknown fields are ignored and percent-encoded values are decoded', async () => {
    const res = await postForm(srv, form([['extra', '1'], ['sDeviceToken', 'dev ice/ü+&=']]));
    assert.equal(res.json.responseCode, 1);
    const log = await control(srv, 'GET', '/log?kind=rest');
    assert.equal(log.json.at(-1).payload.sDeviceToken, 'dev ice/ü+&=');
});

test('HTTP errors: wrong path 404, wrong method 405, wrong content type 415', async () => {
    const missing = await postForm(srv, form([['sDeviceToken', 'd']]), { path: 'user/logout' });
    assert.equal(missing.status, 404);
    const get = await fetch(`${srv.base}user/login`);
    assert.equal(get.status, 405);
    const json = await postForm(srv, '{"sDeviceToken":"d"}', { headers: { 'Content-Type': 'application/json' } });
    assert.equal(json.status, 415);
});

test('a form over 16 KiB is refused with 413 and the server goes on', async () => {
    const res = await postForm(srv, form([['sDeviceToken', 'x'.repeat(20000)]])).catch((err) => ({ err }));
    if (!res.err) assert.equal(res.status, 413);
    const after = await postForm(srv, form([['sDeviceToken', 'device-after-413']]));
    assert.equal(after.json.responseCode, 1);
});

test('a body sent in chunks without a length is read whole', async () => {
    const status = await new Promise((resolve, reject) => {
        const req = http.request({
            host: '127.0.0.1', port: srv.port, path: '/user/login', method: 'POST',
            headers: { 'Content-Type': 'application/x-www-form-urlencoded', 'Transfer-Encoding': 'chunked' },
        }, (res) => {
            let text = '';
            res.on('data', (d) => { text += d; });
            res.on('end', () => resolve(JSON.parse(text).responseCode));
        });
        req.on('error', reject);
        req.write('sDevice');
        req.write('Token=chunked-device');
        req.end();
    });
    assert.equal(status, 1);
});
