// The shared library's own translation unit: everything else comes whole from
// the engine's static library.
