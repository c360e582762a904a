#pragma once
// A bet matrix: one row per bet, K columns, stored flat so a whole table of
// 6/49 bets is one contiguous block the filters and reducers can stream.
// Rows and columns are addressed as the rest of the system counts them:
// rows from 1 (row 0 exists and holds no bet), columns 1..K.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace zephalin {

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
    std::vector<uint8_t> datos_;
};

} // namespace zephalin
