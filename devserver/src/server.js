#!/usr/bin/env node
'use strict';
// Command line of the development back end. Standard output carries exactly the port lines
// ("listening PORT", then "control PORT" when the control interface is on); every other line
// goes to standard error.

const fs = require('node:fs');
const { parseArgs } = require('node:util');
const { DevServer } = require('./app');

const USAGE = `usage: node src/server.js --port N [options]
  --port N               port of the game's REST and Socket.IO server (0 = any free port);
                         a bare number instead of --port N works too
  --control-port N       also open the test control interface on this port (0 = any)
  --users PATH           keep users and devices in this JSON file between runs
  --otp-ttl SECONDS      lifetime of a one-time password (default 600)
  --leaderboard-size N   ranking rows in leaderboard replies and pushes (default 50)
  --ping-interval MS     Socket.IO ping interval (default 25000)
  --ping-timeout MS      Socket.IO ping time-out (default 20000)
  --quiet                print nothing but the port lines
  --help                 show this text`;

function fatal(message, code = 2) {
    process.stderr.write(`${message}\n`);
    process.exit(code);
}

function portValue(text, name) {
    if (!/^\d+$/.test(text)) fatal(`${name} must be a port number from 0 to 65535\n${USAGE}`);
    const n = Number(text);
    if (n > 65535) fatal(`${name} must be a port number from 0 to 65535\n${USAGE}`);
    return n;
}

function positiveValue(text, name) {
    if (!/^\d+$/.test(text) || Number(text) < 1 || Number(text) > 1e9) {
        fatal(`${name} must be a whole number from 1\n${USAGE}`);
    }
    return Number(text);
}

function parse(argv) {
    let parsed;
    try {
        parsed = parseArgs({
            args: argv,
            allowPositionals: true,
            options: {
                port: { type: 'string' },
                'control-port': { type: 'string' },
                users: { type: 'string' },
                'otp-ttl': { type: 'string' },
                'leaderboard-size': { type: 'string' },
                'ping-interval': { type: 'string' },
                'ping-timeout': { type: 'string' },
                quiet: { type: 'boolean' },
                help: { type: 'boolean' },
            },
        });
    } catch (err) {
        fatal(`${err.message}\n${USAGE}`);
    }
    const { values, positionals } = parsed;
    if (values.help) {
        process.stdout.write(`${USAGE}\n`);
        process.exit(0);
    }
    if (positionals.length > 1 || (positionals.length === 1 && values.port !== undefined)) {
        fatal(`unexpected argument "${positionals[positionals.length - 1]}"\n${USAGE}`);
    }
    const portText = values.port ?? positionals[0];
    if (portText === undefined) fatal(`the port is required\n${USAGE}`);
    return {
        port: portValue(portText, '--port'),
        controlPort: values['control-port'] === undefined ? null
            : portValue(values['control-port'], '--control-port'),
        usersPath: values.users ?? null,
        otpTtlMs: values['otp-ttl'] === undefined ? 600000
            : positiveValue(values['otp-ttl'], '--otp-ttl') * 1000,
        leaderboardSize: values['leaderboard-size'] === undefined ? 50
            : positiveValue(values['leaderboard-size'], '--leaderboard-size'),
        pingIntervalMs: values['ping-interval'] === undefined ? 25000
            : positiveValue(values['ping-interval'], '--ping-interval'),
        pingTimeoutMs: values['ping-timeout'] === undefined ? 20000
            : positiveValue(values['ping-timeout'], '--ping-timeout'),
        quiet: values.quiet ?? false,
    };
}

async function main() {
    const options = parse(process.argv.slice(2));
    const log = options.quiet ? () => {} : (line) => process.stderr.write(`${line}\n`);
    let server;
    try {
        server = new DevServer({ ...options, log });
    } catch (err) {
        fatal(`cannot start: ${err.message}`, 1);
    }
    let ports;
    try {
        ports = await server.start();
    } catch (err) {
        fatal(`cannot listen: ${err.message}`, 1);
    }
    // Written synchronously so a harness reading standard output sees the lines at once.
    fs.writeSync(1, `listening ${ports.port}\n`);
    if (ports.controlPort !== null) fs.writeSync(1, `control ${ports.controlPort}\n`);

    let stopping = false;
    const stop = () => {
        if (stopping) return;
        stopping = true;
        server.stop().then(() => process.exit(0), () => process.exit(1));
    };
    process.on('SIGINT', stop);
    process.on('SIGTERM', stop);
}

main();
