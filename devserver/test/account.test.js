'use strict';
// E-mail and one-time password flow, accounts per device, sign-in status, log-out, avatar and
// account name.
const test = require('node:test');
const assert = require('node:assert/strict');
const {
    startServer, signIn, session, ask, closeAll, control, otpOf, verifyEmail, postForm, form,
} = require('../testing/helpers');

const LOGIN_DATA_KEYS = ['success', 'errormessage', 'isOnline', 'avatar_id', 'avatarbg_id', 'cups',
    'user_id', 'email', 'orvan_id', 'message', 'is_name_editable', 'is_existing_ID',
    'Loginprofile_list'];
const ENTRY_KEYS = ['isOnline', 'avatar_id', 'avatarbg_id', 'cups', 'user_id', 'email', 'orvan_id'];

let srv;
test.before(async () => { srv = await startServer(); });
test.beforeEach(async () => { await control(srv, 'POST', '/reset'); });
test.afterEach(() => closeAll());
test.after(async () => { await srv.stop(); });

test('the sign-in data of a fresh device has no account and no remembered accounts', async () => {
    const s = await session(srv, 'dev-a');
    const data = await ask(s.socket, 'reqOrvanCommonLoginData', { sDeviceToken: 'dev-a' });
    assert.deepEqual(Object.keys(data), LOGIN_DATA_KEYS);
    assert.equal(data.success, 1);
    assert.equal(data.orvan_id, '');
    assert.equal(data.email, '');
    assert.deepEqual(data.Loginprofile_list, []);
});

test('requests naming another device are refused with 204, missing tokens with 2', async () => {
    const s = await session(srv, 'dev-a');
    for (const event of ['reqOrvanCommonLoginData', 'reqOrvanCommonLogoutData', 'reqAddEmail']) {
        const other = await ask(s.socket, event, { sDeviceToken: 'dev-b', email: 'a@b.io' });
        assert.equal(other.success, 204, event);
        const none = await ask(s.socket, event, { email: 'a@b.io' });
        assert.equal(none.success, 2, event);
    }
});

const badAddresses = ['Enter Email', '', 'plain', 'a@b', '@b.io', 'a@.io', 'a..b@c.io', 'a@b-.io',
    `${'x'.repeat(250)}@b.io`];
for (const email of badAddresses) {
    test(`reqAddEmail with "${email.slice(0, 20)}" fails with 9 and issues no password`, async () => {
        const s = await session(srv, 'dev-a');
        const reply = await ask(s.socket, 'reqAddEmail', { sDeviceToken: 'dev-a', email });
        assert.deepEqual(reply, { success: 9, errormessage: 'Invalid Email' });
        if (email !== '') assert.equal((await control(srv, 'GET', `/otp?email=${encodeURIComponent(email)}`)).status, 404);
    });
}

test('reqAddEmail with a non-text address fails with 2', async () => {
    const s = await session(srv, 'dev-a');
    const reply = await ask(s.socket, 'reqAddEmail', { sDeviceToken: 'dev-a', email: 42 });
    assert.equal(reply.success, 2);
});

test('a good address gets a six-digit password, readable by control, not printed in the clear', async () => {
    const s = await session(srv, 'dev-a');
    const reply = await ask(s.socket, 'reqAddEmail', { sDeviceToken: 'dev-a', email: 'Nova@Example.com' });
    assert.deepEqual(Object.keys(reply), ['response', 'success', 'errormessage']);
    assert.equal(reply.success, 1);
    const res = await control(srv, 'GET', '/otp?email=nova@example.com');
    assert.equal(res.status, 200);
    assert.match(res.json.otp, /^\d{6}$/);
    assert.ok(res.json.expiresAt > Date.now() + 9 * 60 * 1000, 'expires after about ten minutes');
    // The console stands in for the mail: the password is there, the address only masked.
    await new Promise((r) => setTimeout(r, 50));
    assert.ok(srv.stderr().includes(res.json.otp));
    assert.ok(!srv.stderr().toLowerCase().includes('nova@example.com'));
});

test('a wrong password fails with 10, the right one then succeeds and creates the account', async () => {
    const s = await session(srv, 'dev-a');
    await ask(s.socket, 'reqAddEmail', { sDeviceToken: 'dev-a', email: 'nova@example.com' });
    const otp = await otpOf(srv, 'nova@example.com');
    const wrong = otp === '000000' ? '111111' : '000000';
    assert.deepEqual(await ask(s.socket, 'reqVerifyOtp', { Otp: wrong }), { success: 10, errormessage: 'Invalid OTP' });
    assert.equal((await ask(s.socket, 'reqVerifyOtp', { Otp: otp.slice(0, 5) })).success, 10);
    const ok = await ask(s.socket, 'reqVerifyOtp', { Otp: otp });
    assert.deepEqual(Object.keys(ok), LOGIN_DATA_KEYS);
    assert.equal(ok.success, 1);
    assert.equal(ok.email, 'nova@example.com');
    assert.equal(ok.is_existing_ID, false);
    assert.match(ok.orvan_id, /^ORV\d{8}$/);
    // The guest that verified its first address became the account.
    assert.equal(ok.user_id, s.login.iUserId);
    // The password is used up.
    assert.equal((await ask(s.socket, 'reqVerifyOtp', { Otp: otp })).success, 11);
});

test('reqVerifyOtp without a request, after expiry, or with a non-text password fails', async () => {
    const s = await session(srv, 'dev-a');
    assert.equal((await ask(s.socket, 'reqVerifyOtp', { Otp: '123456' })).success, 11);
    await ask(s.socket, 'reqAddEmail', { sDeviceToken: 'dev-a', email: 'nova@example.com' });
    const otp = await otpOf(srv, 'nova@example.com');
    assert.equal((await ask(s.socket, 'reqVerifyOtp', { Otp: Number(otp) })).success, 2);
    assert.equal((await ask(s.socket, 'reqVerifyOtp', {})).success, 2);
    assert.equal((await control(srv, 'POST', '/expire-otp', { email: 'nova@example.com' })).json.expired, 1);
    assert.equal((await ask(s.socket, 'reqVerifyOtp', { Otp: otp })).success, 11);
});

test('five wrong passwords void the password', async () => {
    const s = await session(srv, 'dev-a');
    await ask(s.socket, 'reqAddEmail', { sDeviceToken: 'dev-a', email: 'nova@example.com' });
    const otp = await otpOf(srv, 'nova@example.com');
    const wrong = otp === '000000' ? '111111' : '000000';
    for (let i = 0; i < 5; ++i) assert.equal((await ask(s.socket, 'reqVerifyOtp', { Otp: wrong })).success, 10);
    assert.equal((await ask(s.socket, 'reqVerifyOtp', { Otp: otp })).success, 11);
});

test('a resend replaces the password', async () => {
    const s = await session(srv, 'dev-a');
    await ask(s.socket, 'reqAddEmail', { sDeviceToken: 'dev-a', email: 'nova@example.com' });
    const first = await otpOf(srv, 'nova@example.com');
    let second = first;
    // Draw again until the new password differs (one in a million to repeat).
    while (second === first) {
        await ask(s.socket, 'reqAddEmail', { sDeviceToken: 'dev-a', email: 'nova@example.com' });
        second = await otpOf(srv, 'nova@example.com');
    }
    assert.equal((await ask(s.socket, 'reqVerifyOtp', { Otp: first })).success, 10);
    assert.equal((await ask(s.socket, 'reqVerifyOtp', { Otp: second })).success, 1);
});

test('a verified address signs in over REST; an address of another device does not', async () => {
    const s = await session(srv, 'dev-a');
    await verifyEmail(srv, s, 'nova@example.com');
    const again = await signIn(srv, 'dev-a', 'NOVA@example.com');
    assert.equal(again.iUserId, s.login.iUserId);
    const res = await postForm(srv, form([['sEmail', 'nova@example.com'], ['sDeviceToken', 'dev-b']]));
    assert.equal(res.json.responseCode, 3);
});

test('a third address on one device fails with 54, on submission and not before', async () => {
    const s = await session(srv, 'dev-a');
    await verifyEmail(srv, s, 'one@example.com');
    const s2 = await session(srv, 'dev-a', 'one@example.com');
    const second = await verifyEmail(srv, s2, 'two@example.com');
    assert.equal(second.success, 1);
    const third = await ask(s2.socket, 'reqAddEmail', { sDeviceToken: 'dev-a', email: 'three@example.com' });
    assert.deepEqual(third, { success: 54, errormessage: "Can't add more than 2 Email IDs" });
    // Addresses the device already has may be verified again.
    const again = await ask(s2.socket, 'reqAddEmail', { sDeviceToken: 'dev-a', email: 'one@example.com' });
    assert.equal(again.success, 1);
});

test('an address that already has an account is reported as existing and joins the device', async () => {
    const a = await session(srv, 'dev-a');
    const created = await verifyEmail(srv, a, 'nova@example.com');
    const b = await session(srv, 'dev-b');
    const joined = await verifyEmail(srv, b, 'nova@example.com');
    assert.equal(joined.is_existing_ID, true);
    assert.equal(joined.user_id, created.user_id);
    assert.equal(joined.orvan_id, created.orvan_id);
    // Not current on device b until selected, but remembered.
    const data = await ask(b.socket, 'reqOrvanCommonLoginData', { sDeviceToken: 'dev-b' });
    assert.equal(data.orvan_id, '');
    assert.deepEqual(data.Loginprofile_list.map((e) => e.email), ['nova@example.com']);
    assert.deepEqual(Object.keys(data.Loginprofile_list[0]), ENTRY_KEYS);
    assert.equal(data.Loginprofile_list[0].isOnline, true, 'device a is connected as that account');
    // Device b may now sign in with it, which makes it current there.
    const login = await signIn(srv, 'dev-b', 'nova@example.com');
    assert.equal(login.iUserId, created.user_id);
});

test('sign-in status selects the current account or none, and a sign-in without address follows it', async () => {
    const s = await session(srv, 'dev-a');
    const account = await verifyEmail(srv, s, 'nova@example.com');
    let data = await ask(s.socket, 'reqOrvanCommonLoginData', { sDeviceToken: 'dev-a' });
    assert.equal(data.orvan_id, account.orvan_id);
    assert.equal(data.user_id, account.user_id);
    // With a current account, a sign-in without address is that account.
    assert.equal((await signIn(srv, 'dev-a')).iUserId, account.user_id);

    const none = await ask(s.socket, 'reqUpdateOrvanData', { sDeviceToken: 'dev-a', email: '' });
    assert.deepEqual(Object.keys(none), ['response', 'success', 'errormessage']);
    assert.equal(none.success, 1);
    data = await ask(s.socket, 'reqOrvanCommonLoginData', { sDeviceToken: 'dev-a' });
    assert.equal(data.orvan_id, '');
    assert.deepEqual(data.Loginprofile_list.map((e) => e.orvan_id), [account.orvan_id]);
    // Now a sign-in without address is a new guest.
    const guest = await signIn(srv, 'dev-a');
    assert.notEqual(guest.iUserId, account.user_id);

    const back = await ask(s.socket, 'reqUpdateOrvanData', { sDeviceToken: 'dev-a', email: 'Nova@example.com' });
    assert.equal(back.success, 1);
    assert.equal((await signIn(srv, 'dev-a')).iUserId, account.user_id);

    const unknown = await ask(s.socket, 'reqUpdateOrvanData', { sDeviceToken: 'dev-a', email: 'x@example.com' });
    assert.equal(unknown.success, 14);
});

test('log-out clears the current account and answers the sign-in data; without one it fails with 13', async () => {
    const s = await session(srv, 'dev-a');
    const account = await verifyEmail(srv, s, 'nova@example.com');
    const out = await ask(s.socket, 'reqOrvanCommonLogoutData', { sDeviceToken: 'dev-a' });
    assert.deepEqual(Object.keys(out), LOGIN_DATA_KEYS);
    assert.equal(out.success, 1);
    assert.equal(out.orvan_id, '');
    assert.deepEqual(out.Loginprofile_list.map((e) => e.user_id), [account.user_id]);
    const again = await ask(s.socket, 'reqOrvanCommonLogoutData', { sDeviceToken: 'dev-a' });
    assert.equal(again.success, 13);
});

test('the avatar form updates the account and answers its sign-in data', async () => {
    const s = await session(srv, 'dev-a');
    await verifyEmail(srv, s, 'nova@example.com');
    const reply = await ask(s.socket, 'reqUpdateOrvanData',
        { sDeviceToken: 'dev-a', email: 'nova@example.com', avatar: 4, avatar_bg: 2 });
    assert.deepEqual(Object.keys(reply), LOGIN_DATA_KEYS);
    assert.equal(reply.avatar_id, 4);
    assert.equal(reply.avatarbg_id, 2);
    const user = await ask(s.socket, 'reqUserData', {});
    assert.equal(user.oUserInfo.nAvatarId, 4);
    assert.equal(user.oUserInfo.nAvatarBg, 2);
});

const badAvatars = [
    [{ avatar: '4', avatar_bg: 2 }, 2],
    [{ avatar: 4 }, 2],
    [{ avatar: -1, avatar_bg: 0 }, 2],
    [{ avatar: 1.5, avatar_bg: 0 }, 2],
    [{ avatar: 1, avatar_bg: 10000 }, 2],
];
for (const [fields, code] of badAvatars) {
    test(`the avatar form with ${JSON.stringify(fields)} fails with ${code}`, async () => {
        const s = await session(srv, 'dev-a');
        await verifyEmail(srv, s, 'nova@example.com');
        const reply = await ask(s.socket, 'reqUpdateOrvanData', { sDeviceToken: 'dev-a', email: 'nova@example.com', ...fields });
        assert.equal(reply.success, code);
    });
}

test('the avatar form for an address not on the device fails with 14', async () => {
    const s = await session(srv, 'dev-a');
    const reply = await ask(s.socket, 'reqUpdateOrvanData', { sDeviceToken: 'dev-a', email: 'x@example.com', avatar: 1, avatar_bg: 1 });
    assert.equal(reply.success, 14);
});

test('the name form sets the account name once accepted and clears is_name_editable', async () => {
    const s = await session(srv, 'dev-a');
    await verifyEmail(srv, s, 'nova@example.com');
    const reply = await ask(s.socket, 'reqUpdateOrvanData', { email: 'nova@example.com', name: 'Star Rider' });
    assert.deepEqual(Object.keys(reply), ['response', 'success', 'errormessage']);
    assert.equal(reply.success, 1);
    const data = await ask(s.socket, 'reqOrvanCommonLoginData', { sDeviceToken: 'dev-a' });
    assert.equal(data.is_name_editable, false);
    for (const name of ['', ' lead', 'x'.repeat(21), 'semi;colon']) {
        const refused = await ask(s.socket, 'reqUpdateOrvanData', { email: 'nova@example.com', name });
        assert.equal(refused.success, 15, JSON.stringify(name));
    }
    assert.equal((await ask(s.socket, 'reqUpdateOrvanData', { email: 'nova@example.com', name: 7 })).success, 2);
});

test('the game flow: guest, account by e-mail, sign in again, log out, back to guest', async () => {
    // First start: guest sign-in, no account.
    const guest = await session(srv, 'phone');
    assert.equal((await ask(guest.socket, 'reqOrvanCommonLoginData', { sDeviceToken: 'phone' })).orvan_id, '');
    assert.equal((await ask(guest.socket, 'reqSaveScore', { nScore: 300 })).success, 1);
    // E-mail and password, then the device signs in with the address.
    const verified = await verifyEmail(srv, guest, 'pilot@example.com');
    guest.socket.close();
    const account = await session(srv, 'phone', verified.email);
    const info = await ask(account.socket, 'reqUserData', { sAndroidVersionId: '1.0' });
    assert.equal(info.oUserInfo.sEmail, 'pilot@example.com');
    assert.equal(info.oUserInfo.nHighScore, 300, 'the guest record carried over');
    // Log-out, then the guest path of the sign-in mode screen.
    await ask(account.socket, 'reqOrvanCommonLogoutData', { sDeviceToken: 'phone' });
    await ask(account.socket, 'reqUpdateOrvanData', { sDeviceToken: 'phone', email: '' });
    account.socket.close();
    const fresh = await session(srv, 'phone');
    const data = await ask(fresh.socket, 'reqOrvanCommonLoginData', { sDeviceToken: 'phone' });
    assert.equal(data.orvan_id, '');
    assert.equal(data.Loginprofile_list.length, 1);
    assert.equal((await ask(fresh.socket, 'reqUserData', {})).oUserInfo.nHighScore, 0);
});
