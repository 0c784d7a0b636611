#pragma once

namespace lumivesta {

/// The mail, sound and sound-server libraries, with all that they pull in, would add some 6 MB to a program that most
/// days sends no mail and plays no song. So they are reached through libraries of our own, in "lib" beside the
/// folder of the executable, each loaded the first time that it is needed and then kept.
///
/// The entry point `symbol` of the library "liblumivesta-`name`.so", or nullptr when that cannot be loaded: the
/// feature is then missing, as it would be without the system library behind it, until a later call loads it (with
/// descriptors to spare, say). Any thread may ask, and each call after the first that found it costs a look-up.
void* backendSymbol(const char* name, const char* symbol);

template <typename Function>
Function* backendEntry(const char* name, const char* symbol)
{
    return reinterpret_cast<Function*>(backendSymbol(name, symbol));
}

}  // namespace lumivesta
