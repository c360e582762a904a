// The filter engine's entry points. AplicarFiltros runs every active filter in
// a single pass over the rows (EvaluadorFiltros gives each row the first
// filter that rejects it, which is exactly the credit that running the filters
// one after another gives), in blocks of 4,000 rows with the host's Ceder()
// between blocks. Blocks are independent, so several threads may take them;
// only the calling thread talks to the host.
#include "filters/MotorFiltros.h"

#include "filters/EvaluadorFiltros.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace zephalin {

namespace {

struct TextosFiltro {
    const char* nombre;
    const char* clave;
    const char* progreso;
};

constexpr TextosFiltro TEXTOS[17] = {
    {nullptr, nullptr, nullptr},
    {"BAJOS Y ALTOS", "FPRINCIPAL0062", "Filtrando ... Bajos y Altos"},
    {"DECENAS", "FPRINCIPAL0063", "Filtrando ... Decenas"},
    {"DISTANCIAS", "FPRINCIPAL0064", "Filtrando ... Distancias"},
    {"GRUPOS DE NUMEROS", "FPRINCIPAL0065", "Filtrando ... Grupos de números"},
    {"GRUPOS RELACIONADOS", "FPRINCIPAL0066", "Filtrando ... Gru. Relacionados"},
    {"PARES E IMPARES", "FPRINCIPAL0067", "Filtrando ... Pares e Impares"},
    {"SEGUIDOS", "FPRINCIPAL0068", "Filtrando ... Seguidos"},
    {"SUMAS", "FPRINCIPAL0069", "Filtrando ... Sumas"},
    {"TERMINACIONES", "FPRINCIPAL0070", "Filtrando ... Terminaciones"},
    {"POSICIONES", "FPRINCIPAL0071", "Filtrando ... Posiciones"},
    {"HOMOLOGOS", "FPRINCIPAL0072", "Filtrando ... Homólogos"},
    {"GRUPOS DE APUESTAS", "FPRINCIPAL0073", "Filtrando ... Gru. de Apuestas"},
    {"GRUPOS VALORACIONES", "FPRINCIPAL0074", "Filtrando ... Valoraciones"},
    {"SUMAS POR TRIOS", "FPRINCIPAL0075", "Filtrando ... Sumas por Trios"},
    {"COLINDANTES", "FPRINCIPAL0076", "Filtrando ... Colindantes"},
    {"GRUPOS ENTRE LIMITES", "FPRINCIPAL0077", "Filtrando ... Grupos entre Límites"},
};

bool FiltroValido(int filtro) { return filtro >= 1 && filtro <= NUMERO_FILTROS; }

int32_t Suma(const Tabla<int32_t, 17>& porFiltro)
{
    int64_t total = 0;
    for (int i = 1; i <= NUMERO_FILTROS; ++i)
        total += porFiltro[i];
    return static_cast<int32_t>(total);
}

} // namespace

const char* NombreFiltro(int filtro) { return FiltroValido(filtro) ? TEXTOS[filtro].nombre : nullptr; }
const char* ClaveProgresoFiltro(int filtro) { return FiltroValido(filtro) ? TEXTOS[filtro].clave : nullptr; }
const char* TextoProgresoFiltro(int filtro) { return FiltroValido(filtro) ? TEXTOS[filtro].progreso : nullptr; }

bool FiltroSoloSeisDe49(int filtro) { return filtro == 3 || (filtro >= 10 && filtro <= 15); }

int32_t AplicarFiltros(const MatrizApuestas& candidatas, int32_t N, int K, std::span<const uint8_t> numerosBase,
                       int numeroMayor, AjustesFiltros& ajustes, std::vector<uint8_t>& eliminadas,
                       Tabla<int32_t, 17>& eliminadasPorFiltro, const ControlFiltros& control)
{
    if (control.detenido)
        *control.detenido = false;

    // Filters that read tables sized for six numbers up to 49 cannot run on
    // anything else. The highest number is also taken from the selected
    // numbers themselves, so a wrong numeroMayor cannot push them past 49.
    for (std::size_t p = 1; p < numerosBase.size(); ++p)
        numeroMayor = std::max<int>(numeroMayor, numerosBase[p]);
    if (K != 6 || numeroMayor > 49)
        for (int i = 1; i <= NUMERO_FILTROS; ++i)
            if (FiltroSoloSeisDe49(i))
                ajustes.FiltroActivo[i] = 0;

    // Rows the matrix does not hold cannot be filtered.
    if (K < 1 || K > 12 || candidatas.Columnas() < K)
        N = 0;
    N = std::clamp<int64_t>(N, 0, static_cast<int64_t>(candidatas.Filas()));
    if (eliminadas.size() < static_cast<std::size_t>(N) + 1)
        eliminadas.resize(static_cast<std::size_t>(N) + 1, 0);

    if (N > 1)
        for (int i = 1; i <= NUMERO_FILTROS; ++i)
            if (ajustes.FiltroActivo[i] == 1) {
                if (control.titulo)
                    control.titulo(TEXTOS[i].clave, TEXTOS[i].progreso);
                else if (control.anfitrion)
                    control.anfitrion->Titulo(TEXTOS[i].progreso);
            }
    if (N == 0)
        return Suma(eliminadasPorFiltro);

    const EvaluadorFiltros evaluador(ajustes, K, numerosBase);
    if (!evaluador.HayTrabajo())
        return Suma(eliminadasPorFiltro);

    // Block j holds the rows from 4,000 j to 4,000 j + 3,999 (row 0 is no
    // bet); the host is asked before every row that is a multiple of 4,000.
    const uint8_t* filas = candidatas.DatosFilas() - candidatas.Columnas();
    const int columnas = candidatas.Columnas();
    const int32_t bloques = N / FILAS_ENTRE_CESIONES_FILTROS + 1;
    const auto limites = [&](int32_t j) {
        const int32_t desde = std::max<int32_t>(1, j * FILAS_ENTRE_CESIONES_FILTROS);
        const int32_t hasta = std::min<int32_t>(N, j * FILAS_ENTRE_CESIONES_FILTROS + FILAS_ENTRE_CESIONES_FILTROS - 1);
        return std::pair{desde, hasta};
    };

    // Blocks are taken in order by whichever thread is free; the calling
    // thread alone talks to the host, once for every block boundary that has
    // been passed (so always N / 4,000 times when nobody stops).
    std::atomic<int32_t> siguiente{0}, hechos{0};
    std::atomic<bool> parar{false};
    const auto tomarBloque = [&](EvaluadorFiltros::Estado& estado, std::array<int64_t, 17>& cuenta) {
        const int32_t j = siguiente.fetch_add(1);
        if (j >= bloques || parar.load(std::memory_order_relaxed))
            return false;
        const auto [desde, hasta] = limites(j);
        estado.valido = false;
        evaluador.Filtrar(filas, columnas, desde, hasta, eliminadas.data(), cuenta.data(), estado);
        hechos.fetch_add(1);
        return true;
    };

    const int hilos = std::clamp(control.hilos, 1, std::max(1, bloques));
    std::vector<std::array<int64_t, 17>> cuentas(hilos, std::array<int64_t, 17>{});
    std::vector<std::thread> ayudantes;
    for (int h = 1; h < hilos; ++h)
        ayudantes.emplace_back([&, h] {
            EvaluadorFiltros::Estado estado = evaluador.NuevoEstado();
            std::array<int64_t, 17> cuenta{}; // local: no cache line shared with other threads
            while (tomarBloque(estado, cuenta)) {
            }
            cuentas[h] = cuenta;
        });

    const int32_t puntos = bloques - 1;
    int32_t cedidos = 0;
    const auto ceder = [&] {
        while (!parar && cedidos < std::min(puntos, hechos.load())) {
            ++cedidos;
            if (control.anfitrion) {
                control.anfitrion->Avance(static_cast<int64_t>(cedidos) * FILAS_ENTRE_CESIONES_FILTROS, N);
                if (control.anfitrion->Ceder())
                    parar = true;
            }
        }
    };
    {
        EvaluadorFiltros::Estado estado = evaluador.NuevoEstado();
        while (tomarBloque(estado, cuentas[0]))
            ceder();
        while (!parar && cedidos < puntos) {
            ceder();
            if (!parar && cedidos < puntos)
                std::this_thread::yield();
        }
    }
    for (auto& ayudante : ayudantes)
        ayudante.join();

    if (parar) {
        if (control.detenido)
            *control.detenido = true;
        return Suma(eliminadasPorFiltro);
    }
    for (const auto& cuenta : cuentas)
        for (int i = 1; i <= NUMERO_FILTROS; ++i)
            eliminadasPorFiltro[i] += static_cast<int32_t>(cuenta[i]);
    return Suma(eliminadasPorFiltro);
}

int32_t AplicarFiltros(EstadoTrabajo& estado, int numeroMayor, const ControlFiltros& control)
{
    bool detenido = false;
    ControlFiltros propio = control;
    propio.detenido = &detenido;
    const int32_t resultado =
        AplicarFiltros(estado.ApuestasGeneradas, estado.TotalGeneradas, estado.TipoK, estado.NumerosBase, numeroMayor,
                       estado.Filtros, estado.Eliminadas, estado.EliminadasPorFiltro, propio);
    if (detenido)
        estado.CalculoDetenido = VERDADERO;
    if (control.detenido)
        *control.detenido = detenido;
    return resultado;
}

void InicializarFiltros(EstadoTrabajo& estado)
{
    estado.InicializarOpcionesReduccion();
    estado.Filtros.Restablecer();
}

std::string ObtenerGruposUsados(const AjustesFiltros& aj, const std::string& nombre, int K)
{
    const int hasta12 = std::clamp(K, 0, 12);
    int usados = 0;
    int total = 0;
    const auto algunoEsUno = [](const auto& fila, int desde, int hasta) {
        for (int i = desde; i <= hasta; ++i)
            if (fila[i] == 1)
                return true;
        return false;
    };
    if (nombre == "GRUPOS DE NUMEROS") {
        total = 210;
        for (int g = 1; g <= 210; ++g)
            usados += algunoEsUno(aj.GruposAciertos[g], 0, hasta12) ? 1 : 0;
    } else if (nombre == "GRUPOS RELACIONADOS") {
        total = 60;
        for (int g = 1; g <= 60; ++g) {
            bool usado = false;
            for (int s = 1; s <= 6 && !usado; ++s) {
                const auto& fila = aj.SubgruposNumeros[(g - 1) * 6 + s];
                usado = std::any_of(fila.begin() + 1, fila.end(), [](uint8_t v) { return v != 0; });
            }
            usados += usado ? 1 : 0;
        }
    } else if (nombre == "GRUPOS DE APUESTAS") {
        total = 10;
        for (int g = 1; g <= 10; ++g)
            usados += aj.FicheroGrupoApuestas[g].empty() ? 0 : 1;
    } else if (nombre == "VALORACIONES") {
        total = 10;
        for (int g = 1; g <= 10; ++g) {
            bool usado = false;
            for (int j = 1; j <= 4; ++j)
                usado |= aj.ValoracionMinima[g][j] != 0 || aj.ValoracionMaxima[g][j] != 0;
            usados += usado ? 1 : 0;
        }
    } else if (nombre == "GRUPOS ENTRE LIMITES") {
        total = 210;
        for (int g = 1; g <= 210; ++g)
            usados += algunoEsUno(aj.LimitesAciertos[g], 0, 6) ? 1 : 0;
    } else {
        return {};
    }
    return std::to_string(usados) + "/" + std::to_string(total);
}

} // namespace zephalin
