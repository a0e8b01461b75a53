// Padding in front of the next object's code: the next 64-byte boundary, then FONCTION_MARGE bytes, so that
// the object linked after it starts that far past the boundary.
// NOLINTBEGIN(cppcoreguidelines-macro-usage)
#define FONCTION_TEXTE(x) #x
#define FONCTION_CHAINE(x) FONCTION_TEXTE(x)
// NOLINTEND(cppcoreguidelines-macro-usage)
asm(".pushsection .text\n.p2align 6\n.skip " FONCTION_CHAINE(FONCTION_MARGE) ", 0xcc\n.popsection");
