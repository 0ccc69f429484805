; The set's listings and colours for show_set.c, under names C can reach. sdasz80 reads hex as 0x,
; so the harness writes the listings with "0x" for "$" first (set_sdas.*).
        .module set_data
        .area   _CODE
_set_tiles::
        .include "set_sdas.ctil"
_set_tiles_end::
_set_groups::
        .include "set_sdas.cmtl"
_set_groups_end::
_set_index::
        .include "set_sdas.cmp"
_set_colours::
        .include "colours_sdas.inc"
