// Linked in front of the unit tests, which run under node: there is no browser there, and SDL's
// gamepad and locale code ask the browser's navigator, which then knows of no pads.
if (typeof navigator === 'undefined') globalThis.navigator = {};
