// The sections that hold the game's image, uninitialised so the program file stays small. The
// linker script pins them at the game's addresses; see SectionImage.h.
asm(".section .gamecode,\"bx\"\n"
    "\t.space 0x1FF000\n"  // 0x401000 to 0x600000
    ".section .gamedata,\"bw\"\n"
    "\t.space 0x510000\n"  // 0x600000 to 0xB10000
    "\t.text\n");
