// Keystroke validation by mode. Each mode is a small rule on one character;
// the date (6, 7) and time (15) masks also type the separators themselves.
#include "core/FiltrarTecla.h"

#include "core/LeerEntero.h"

#include <string_view>

namespace zephalin {

namespace {

bool EsDigito(char32_t c) { return c >= U'0' && c <= U'9'; }
bool EsMinuscula(char32_t c) { return c >= U'a' && c <= U'z'; }
bool EsMayuscula(char32_t c) { return c >= U'A' && c <= U'Z'; }
bool EsLetra(char32_t c) { return EsMinuscula(c) || EsMayuscula(c); }
bool EsControl(char32_t c) { return c == TECLA_RETROCESO || c == TECLA_ESC; } // Backspace or Esc

// Upper case by the rules of the Western European code page.
char32_t Mayuscula(char32_t c)
{
    if (EsMinuscula(c)) return c - 32;
    // The Latin-1 run 0xE0..0xFE also sits 32 above its capitals (0xF1 becomes 0xD1); 0xF7 in that
    // run is no letter and stays as it is.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    switch (c) {
    case 0xFF: return 0x178;  // ÿ
    case 0x161: return 0x160; // š
    case 0x153: return 0x152; // œ
    case 0x17E: return 0x17D; // ž
    default: return c;
    }
}

bool Contiene(std::u16string_view texto, char16_t c) { return texto.find(c) != std::u16string_view::npos; }

bool EnLista(char32_t c, std::u32string_view lista) { return lista.find(c) != std::u32string_view::npos; }

// Binds the caller's box and key code by reference, so every outcome below writes straight back to
// them, and gathers the effect to return.
struct Resolver {
    CajaTecla& caja;
    char32_t& codigo;
    EfectoTecla efecto;

    void Rechazar()
    {
        codigo = 0;
        efecto.pitido = true;
    }
    void Descartar() { codigo = 0; }
    // The mask types the text itself: it goes at the end whatever the caret, the selection
    // collapses there and the key is consumed.
    void Anadir(std::u16string_view s)
    {
        caja.texto += s;
        caja.selInicio = static_cast<int32_t>(caja.texto.size());
        caja.selLongitud = 0;
        codigo = 0;
        efecto.cajaEditada = true;
    }
    std::size_t Largo() const { return caja.texto.size(); }
    void AceptarSi(bool aceptada)
    {
        if (!aceptada) Rechazar();
    }
};

void MascaraFecha(Resolver& r, char32_t c)
{
    if (!EsControl(c)) {
        if (!EsDigito(c)) {
            r.Rechazar();
        } else {
            // At length 1 or 4 the digit arrives with its separator, so typing 1 then 2 leaves
            // "12/"; a box left at 2 or 5 gets the slash in place of the key.
            if (r.Largo() == 1 || r.Largo() == 4) r.Anadir(std::u16string{static_cast<char16_t>(c), u'/'});
            while (r.Largo() == 2 || r.Largo() == 5) r.Anadir(u"/");
        }
    }
    // With ten or more characters in the box every key is refused, control keys included, since
    // this check sits outside the branch above.
    if (r.Largo() > 9) r.Rechazar();
}

// The same separators as MascaraFecha, without filling a missing one or capping the length.
void MascaraFechaLibre(Resolver& r, char32_t c)
{
    if (EsControl(c)) return;
    if (!EsDigito(c)) return r.Rechazar();
    if (r.Largo() == 1 || r.Largo() == 4) r.Anadir(std::u16string{static_cast<char16_t>(c), u'/'});
}

void MascaraHora(Resolver& r, char32_t c)
{
    if (EsControl(c)) return;
    if (!EsDigito(c)) {
        r.Rechazar();
    } else {
        if (r.Largo() == 1 || r.Largo() == 4) r.Anadir(std::u16string{static_cast<char16_t>(c), u':'});
        while (r.Largo() == 2 || r.Largo() == 5 || r.Largo() == 9) r.Anadir(u":");
    }
    // Caps the text at five characters, two digits, a colon and two digits; control keys returned
    // earlier, so Backspace still works.
    if (r.Largo() > 5) r.Rechazar();
}

} // namespace

EfectoTecla FiltrarTecla(CajaTecla& caja, char32_t& codigoTecla, int modo)
{
    Resolver r{caja, codigoTecla, {}};
    const char32_t c = codigoTecla;
    switch (modo) {
    case 1: r.AceptarSi(EsDigito(c) || EsControl(c)); break;
    case 2: r.AceptarSi(!EsDigito(c)); break;
    case 3: r.AceptarSi(EsLetra(c) || EsDigito(c) || EsControl(c)); break;
    case 4:
        if (c == U',' && Contiene(caja.texto, u',')) r.Rechazar();
        else r.AceptarSi(EsDigito(c) || c == U',' || c == U'.' || EsControl(c));
        break;
    case 5: r.AceptarSi(EsLetra(c) || EsDigito(c) || c == TECLA_INTRO || EsControl(c)); break;
    case 6: MascaraFecha(r, c); break;
    case 7: MascaraFechaLibre(r, c); break;
    case 8:
        if (c == U'+' || c == U'-') {
            // A sign in an empty box passes; otherwise it is dropped without a beep, judged by the
            // text, not the caret.
            if (!caja.texto.empty()) r.Descartar();
        } else {
            r.AceptarSi(EsDigito(c) || EsControl(c));
        }
        break;
    case 9: r.AceptarSi(EsLetra(c) || EsDigito(c) || c == U' ' || EsControl(c)); break;
    case 10:
        // Lower case and ñ (0xF1) are turned into capitals rather than refused; anything else must
        // already be a capital, Ñ, a digit or a control key.
        if (EsMinuscula(c) || c == 0xF1) codigoTecla = Mayuscula(c);
        else r.AceptarSi(EsMayuscula(c) || c == 0xD1 || EsDigito(c) || EsControl(c));
        break;
    case 11: r.AceptarSi(EsControl(c) || (c >= 32 && c != U'\'' && c != 0xFF && c != 0x7F && !(c >= 0x80 && c <= 0x9F))); break;
    case 12:
        // Every key but Backspace is dropped silently.
        if (c != TECLA_RETROCESO) r.Descartar();
        break;
    case 13:
        if (EsLetra(c) || EsDigito(c)) {
            // With fourteen characters already there a letter or digit is refused, unless a
            // selection is about to be replaced.
            if (caja.selLongitud == 0 && caja.texto.size() > 13) r.Rechazar();
            else codigoTecla = Mayuscula(c);
        } else {
            r.AceptarSi(EsControl(c));
        }
        break;
    case 14:
        if (EnLista(c, U"áéíóúÁÉÍÓÚ")) r.Rechazar();
        else codigoTecla = Mayuscula(c);
        break;
    case 15: MascaraHora(r, c); break;
    case 16: r.AceptarSi(EsControl(c) || EnLista(c, U"dmyhn:/#0,><. %\\()-+")); break;
    case 17: r.AceptarSi(EsDigito(c) || c == TECLA_INTRO || EsControl(c)); break;
    case 18: r.AceptarSi(EnLista(c, U"12xX") || EsControl(c)); break;
    case 19: r.AceptarSi(EnLista(c, U"12xX ") || c == TECLA_INTRO || EsControl(c)); break;
    case 20: r.AceptarSi(EsDigito(c) || c == U',' || EsControl(c)); break;
    // An unknown mode lets no key through, silently.
    default: r.Descartar(); break;
    }
    return r.efecto;
}

bool ModoDeCifras(int modo)
{
    return modo == TECLA_SOLO_DIGITOS || modo == TECLA_IMPORTE || modo == TECLA_MARGEN || modo == TECLA_IR_APUESTA ||
           modo == TECLA_APUESTA_MULTIPLE;
}

bool TextoAdmitido(std::u16string_view texto, int modo)
{
    if (!ModoDeCifras(modo)) return true;
    while (!texto.empty() && texto.front() == u' ') texto.remove_prefix(1);
    while (!texto.empty() && texto.back() == u' ') texto.remove_suffix(1);
    if (texto.empty()) return true;
    std::string ascii;
    for (const char16_t c : texto) {
        // A non-ASCII character ends the copy short, so the size test below sends such text to the
        // replay.
        if (c >= 0x80) break;
        ascii.push_back(static_cast<char>(c));
    }
    // A whole number passes as it stands, a sign included, though the keys of these modes type
    // none.
    if (ascii.size() == texto.size() && LeerEntero(ascii)) return true;
    // Typed again, one key at a time, the text must come back unchanged.
    CajaTecla caja;
    for (const char16_t c : texto) {
        char32_t codigo = c;
        const EfectoTecla efecto = FiltrarTecla(caja, codigo, modo);
        // Each character must come back unbeeped, unedited by a mask and unchanged, and no control
        // character may sit in the text: in mode 20 "1,2,3" replays whole, in mode 4 "1,5,2" fails
        // at its second comma.
        if (efecto.pitido || efecto.cajaEditada || codigo != c || c < 32) return false;
        // FiltrarTecla only judges the key, so the replay inserts it and moves the caret as the
        // box would.
        caja.texto.push_back(c);
        caja.selInicio = static_cast<int32_t>(caja.texto.size());
    }
    return true;
}

} // namespace zephalin
