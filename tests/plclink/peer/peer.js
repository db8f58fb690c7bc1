#!/usr/bin/env node
// The S7 peer of the PLC link's tests and benchmark: node-snap7's S7Server on
// 127.0.0.1 at the given port, serving DB1 and DB2 (1024 bytes each, zeros).
//
//   node peer.js <port>
//
// Prints "ready <port>" once it listens (or "error <reason>" and ends), then
// answers one line per command read from stdin:
//   dump <db> <offset> <length>    -> the bytes, in hex
//   fill <db> <offset> <hex>       -> "ok"
//   bench <cycles> <bytes>         -> "bench <ns per cycle>": node-snap7's own
//                                     client writes <bytes> to DB1 and reads
//                                     <bytes> of DB2 from this server
//   quit                           -> stops the server and ends
// Anything wrong in a command answers "error <reason>". The peer ends when
// stdin closes, so it never outlives the test that started it.
'use strict';

const readline = require('readline');
const snap7 = require('node-snap7');

const kDbSize = 1024;
const kServedBlocks = [1, 2];

const port = Number(process.argv[2]);
if (!Number.isInteger(port) || port <= 0 || port > 65535) {
  console.log('error usage: node peer.js <port>');
  process.exit(2);
}

const server = new snap7.S7Server();
const blocks = new Map();
for (const db of kServedBlocks) {
  const buffer = Buffer.alloc(kDbSize);
  blocks.set(db, buffer);
  server.RegisterArea(server.srvAreaDB, db, buffer);
}
server.SetParam(server.LocalPort, port);
if (!server.StartTo('127.0.0.1')) {
  console.log('error ' + server.ErrorText(server.LastError()));
  process.exit(1);
}

function blockRange(db, offset, length) {
  if (!blocks.has(db))
    throw new Error('DB' + db + ' is not served');
  if (!Number.isInteger(offset) || !Number.isInteger(length) || offset < 0 || length < 0 ||
      offset + length > kDbSize)
    throw new Error('range outside the block');
}

function dump(db, offset, length) {
  blockRange(db, offset, length);
  return server.GetArea(server.srvAreaDB, db).subarray(offset, offset + length).toString('hex');
}

function fill(db, offset, hex) {
  const bytes = Buffer.from(hex, 'hex');
  if (bytes.length * 2 !== hex.length)
    throw new Error('not hex');
  blockRange(db, offset, bytes.length);
  const area = Buffer.from(server.GetArea(server.srvAreaDB, db));
  bytes.copy(area, offset);
  server.SetArea(server.srvAreaDB, db, area);
  return 'ok';
}

function bench(cycles, size) {
  if (!Number.isInteger(cycles) || cycles <= 0 || !Number.isInteger(size) || size <= 0 || size > kDbSize)
    throw new Error('bad cycle count or size');
  const client = new snap7.S7Client();
  client.SetParam(client.RemotePort, port);
  if (!client.ConnectTo('127.0.0.1', 0, 1))
    throw new Error(client.ErrorText(client.LastError()));
  const toPlc = Buffer.alloc(size, 0x5a);
  try {
    const started = process.hrtime.bigint();
    for (let cycle = 0; cycle < cycles; ++cycle) {
      if (!client.DBWrite(1, 0, size, toPlc) || !client.DBRead(2, 0, size))
        throw new Error(client.ErrorText(client.LastError()));
    }
    const elapsed = process.hrtime.bigint() - started;
    return 'bench ' + (elapsed / BigInt(cycles)).toString();
  } finally {
    client.Disconnect();
  }
}

function answer(line) {
  const [command, ...args] = line.trim().split(/\s+/);
  switch (command) {
  case 'dump': return dump(Number(args[0]), Number(args[1]), Number(args[2]));
  case 'fill': return fill(Number(args[0]), Number(args[1]), args[2] || '');
  case 'bench': return bench(Number(args[0]), Number(args[1]));
  default: throw new Error('unknown command ' + command);
  }
}

function quit() {
  server.Stop();
  process.exit(0);
}

const input = readline.createInterface({input: process.stdin});
input.on('line', (line) => {
  if (line.trim() === 'quit')
    return quit();
  try {
    console.log(answer(line));
  } catch (error) {
    console.log('error ' + error.message);
  }
});
input.on('close', quit);
console.log('ready ' + port);
