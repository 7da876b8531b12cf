#!/usr/bin/env node
// A WebKitWebDriver that fails as a driver can on a busy machine, for the
// tests of what a failed start leaves behind. STUB_DRIVER_MODE says how:
// "exits" at once, "deaf" never listens, "silent" listens and never
// answers. The last two start a process of their own, as the driver starts
// its browser. Each start appends its processes to STUB_DRIVER_LOG as a
// line of JSON.
"use strict";
const fs = require("fs");
const net = require("net");
const { spawn } = require("child_process");

const mode = process.env.STUB_DRIVER_MODE;
const port = Number((process.argv.find(a => a.startsWith("--port=")) || "").slice(7));
const browser = mode === "exits" ? null : spawn("sleep", ["600"], { stdio: "ignore" }).pid;
fs.appendFileSync(process.env.STUB_DRIVER_LOG, JSON.stringify({ driver: process.pid, browser }) + "\n");

if (mode === "exits") process.exit(1);
if (mode === "silent") net.createServer(() => { /* the connection held, never answered */ }).listen(port, "127.0.0.1");
setInterval(() => {}, 1000);
