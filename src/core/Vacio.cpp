// Anchors the three libraries so each has at least one object file.
namespace zephalin { int anclaBiblioteca = 0; }
