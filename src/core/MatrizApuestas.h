#pragma once
// A bet matrix: one row per bet, K columns, stored flat so a whole table of
// 6/49 bets is one contiguous block the filters and reducers can stream.
// Rows and columns are addressed as the rest of the system counts them:
// rows from 1 (row 0 exists and holds no bet), columns 1..K.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <utility>
#include <vector>

namespace zephalin {

// An allocator that leaves new bytes as they come: a table about to be
// written whole is not cleared first, so its pages are touched only by the
// work that fills it (which yields), not by a silent clearing pass.
template <class T>
struct SinIniciar : std::allocator<T> {
    using value_type = T;
    template <class U>
    struct rebind {
        using other = SinIniciar<U>;
    };
    SinIniciar() = default;
    template <class U>
    SinIniciar(const SinIniciar<U>&) noexcept
    {
    }
    template <class U>
    void construct(U* p) noexcept
    {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... A>
    void construct(U* p, A&&... a)
    {
        ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
    }
};

class MatrizApuestas {
public:
    MatrizApuestas() = default;
    MatrizApuestas(std::size_t filas, int columnas) { Redimensionar(filas, columnas); }

    // Room for rows 0..filas; every cell 0.
    void Redimensionar(std::size_t filas, int columnas)
    {
        filas_ = filas;
        columnas_ = columnas;
        datos_.assign((filas + 1) * static_cast<std::size_t>(columnas), 0);
    }
    // Room for rows 0..filas with undefined contents: for a caller that
    // writes every row itself. Row 0 is cleared.
    void RedimensionarSinIniciar(std::size_t filas, int columnas)
    {
        filas_ = filas;
        columnas_ = columnas;
        datos_ = {};
        datos_.resize((filas + 1) * static_cast<std::size_t>(columnas));
        for (int c = 0; c < columnas; ++c) datos_[static_cast<std::size_t>(c)] = 0;
    }
    // Keeps rows 1..filas (at most Filas()) where they are; the room of the
    // rows dropped stays until the matrix is replaced or cleared.
    void Recortar(std::size_t filas)
    {
        if (filas >= filas_) return;
        filas_ = filas;
        datos_.resize((filas + 1) * static_cast<std::size_t>(columnas_));
    }
    void Borrar()
    {
        filas_ = 0;
        columnas_ = 0;
        datos_.clear();
        datos_.shrink_to_fit();
    }

    std::size_t Filas() const { return filas_; }
    int Columnas() const { return columnas_; }
    bool Vacia() const { return filas_ == 0; }

    // Cell (fila, columna), both as the system counts them (columna 1..K).
    uint8_t& operator()(std::size_t fila, int columna) { return datos_[fila * columnas_ + (columna - 1)]; }
    uint8_t operator()(std::size_t fila, int columna) const { return datos_[fila * columnas_ + (columna - 1)]; }

    std::span<uint8_t> Fila(std::size_t fila) { return {datos_.data() + fila * columnas_, static_cast<std::size_t>(columnas_)}; }
    std::span<const uint8_t> Fila(std::size_t fila) const { return {datos_.data() + fila * columnas_, static_cast<std::size_t>(columnas_)}; }

    // Rows 1..Filas() as one block (row 0 skipped).
    uint8_t* DatosFilas() { return datos_.data() + columnas_; }
    const uint8_t* DatosFilas() const { return datos_.data() + columnas_; }

    friend bool operator==(const MatrizApuestas&, const MatrizApuestas&) = default;

private:
    std::size_t filas_ = 0;
    int columnas_ = 0;
    std::vector<uint8_t, SinIniciar<uint8_t>> datos_;
};

} // namespace zephalin
