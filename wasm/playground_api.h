// The browser build's interface: what the playground page asks of the
// library, as plain C functions over bytes, so that JavaScript needs no
// binding layer. Each call leaves its result in one place, read with
// pondmap_out and pondmap_err before the next call: the bytes the command
// line would write to standard output and to standard error, and the exit
// status it would end with (returned). Nothing is thrown across: a map the
// command line would stop on gives its message and status 2.
#ifndef PONDMAP_WASM_PLAYGROUND_API_H_
#define PONDMAP_WASM_PLAYGROUND_API_H_

#include <cstddef>

extern "C" {

// The last call's standard output and standard error.
const char* pondmap_out();
size_t pondmap_out_size();
const char* pondmap_err();
size_t pondmap_err_size();

// ponddist's report of `amount` maps, each `bytes[i]` (`sizes[i]` long)
// named `names[i]` in messages, as ponddist prints it for files of those
// names. Where ponddist would stop, its message line ("panic: ...").
int pondmap_report(const char* const* bytes, const size_t* sizes, const char* const* names, size_t amount);

// fmt's canonical form of one map.
int pondmap_fmt(const char* bytes, size_t size, const char* name);

// check --format json of one map; check's exit status.
int pondmap_check_json(const char* bytes, size_t size, const char* name);

// check --fix of one map: the mended bytes; where the mends would still
// leave a map ponddist stops on, check --fix's message and status 2.
int pondmap_check_fix(const char* bytes, size_t size, const char* name);

// check --fix's mends of one map, one by one, as JSON: {"mends":[{"line":
// 2,"what":"...","rules":["tab-in-field"],"findingLine":2}, ...]}, each with
// the line it changes, what it does, the rules of the findings it mends and
// the line they are reported at. Where the mends would still leave a map
// ponddist stops on, check --fix's message and status 2, as
// pondmap_check_fix.
int pondmap_check_mends(const char* bytes, size_t size, const char* name);

// One map with one mend made, the `index`th of pondmap_check_mends' list.
int pondmap_check_mend(const char* bytes, size_t size, const char* name, size_t index);

// check --explain of a rule (its name, "-W" in front or not).
int pondmap_explain(const char* rule);

// closest --format json of `amount` maps.
int pondmap_closest_json(const char* const* bytes, const size_t* sizes, const char* const* names,
                         size_t amount);

// pairs' CSV of `amount` maps, pairs' default columns.
int pondmap_pairs_csv(const char* const* bytes, const size_t* sizes, const char* const* names, size_t amount);

// export's GeoJSON of `amount` maps, export's default layers.
int pondmap_geojson(const char* const* bytes, const size_t* sizes, const char* const* names, size_t amount);

// draw's SVG picture of `amount` maps, `width` pixels wide.
int pondmap_draw_svg(const char* const* bytes, const size_t* sizes, const char* const* names, size_t amount,
                     int width);
}

#endif  // PONDMAP_WASM_PLAYGROUND_API_H_
