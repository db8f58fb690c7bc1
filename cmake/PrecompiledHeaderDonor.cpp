// Compiles nothing of its own: the target it belongs to makes the
// precompiled headers that the project's targets of one kind share.
