// Operations on systems: the mask-and-sort engine against a plain twin that
// compares every pair of bets as sets, on many random small systems with
// repeats and bets written in any order; and the hand-counted examples.
#include "tools/Algebra.h"

#include "core/GeneradorAleatorio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

using namespace zephalin;

namespace {

using Bet = std::vector<uint8_t>;

// Rows count from 1, so row i of the matrix lands at index i - 1; comparing the vectors checks
// both the bets and their order.
std::vector<Bet> Filas(const MatrizApuestas& m)
{
    std::vector<Bet> r;
    for (std::size_t i = 1; i <= m.Filas(); ++i) r.emplace_back(m.Fila(i).begin(), m.Fila(i).end());
    return r;
}

// Each bet is copied as written, unsorted, into row i + 1, so the engine sees the order Azar left
// it in; a bet must have at most K numbers.
MatrizApuestas Matriz(const std::vector<Bet>& filas, int K = 6)
{
    MatrizApuestas m(filas.size(), K);
    for (std::size_t i = 0; i < filas.size(); ++i) std::copy(filas[i].begin(), filas[i].end(), m.Fila(i + 1).begin());
    return m;
}

// Order is dropped, so {6,5,4,3,2,1} and {1,2,3,4,5,6} give the same set.
std::set<uint8_t> Conjunto(const Bet& b) { return {b.begin(), b.end()}; }

bool Contiene(const std::vector<Bet>& v, const Bet& b)
{
    return std::any_of(v.begin(), v.end(), [&](const Bet& x) { return Conjunto(x) == Conjunto(b); });
}

// The plain twin: pairs compared as sets, first occurrence kept.
std::vector<Bet> Literal(const std::vector<Bet>& a, const std::vector<Bet>& b, OperacionAlgebra op)
{
    std::vector<Bet> r;
    switch (op) {
    case OperacionAlgebra::OrdenarAscendente:
    case OperacionAlgebra::OrdenarDescendente: {
        // The key is a sorted copy, so a backwards bet ranks with its sorted form. Descending
        // swaps the arguments instead of reversing, so stable_sort keeps ties in their first order
        // both ways.
        r = a;
        const auto clave = [](const Bet& x) {
            Bet s = x;
            std::sort(s.begin(), s.end());
            return s;
        };
        std::stable_sort(r.begin(), r.end(), [&](const Bet& x, const Bet& y) {
            return op == OperacionAlgebra::OrdenarAscendente ? clave(x) < clave(y) : clave(y) < clave(x);
        });
        return r;
    }
    case OperacionAlgebra::Sumar:
        r = a;
        r.insert(r.end(), b.begin(), b.end());
        return r;
    case OperacionAlgebra::SumarSinRepetidas:
        // System 1 and then system 2, keeping the first copy of each set: in the hand-counted
        // example the backwards 6..1 of system 2 is dropped because 1..6 came first.
        for (const auto* s : {&a, &b})
            for (const Bet& x : *s)
                if (!Contiene(r, x)) r.push_back(x);
        return r;
    case OperacionAlgebra::Interseccion:
    case OperacionAlgebra::Resta:
        // A bet of system 1 not yet kept is taken when its presence in system 2 matches the
        // operation: present for Interseccion, absent for Resta.
        for (const Bet& x : a)
            if (!Contiene(r, x) && Contiene(b, x) == (op == OperacionAlgebra::Interseccion)) r.push_back(x);
        return r;
    }
    return r;
}

std::vector<Bet> Azar(GeneradorAleatorio& g, int n, int tope, bool desordenadas)
{
    std::vector<Bet> r;
    for (int i = 0; i < n; ++i) {
        // After the first bet, about one in five repeats an earlier one picked by index 0..size-1,
        // reversed when `desordenadas`, so repeats are the same set in another order.
        if (!r.empty() && g.Siguiente() < 0.2) {
            r.push_back(r[static_cast<std::size_t>(g.Entre1Y(static_cast<int64_t>(r.size())) - 1)]);
            if (desordenadas) std::reverse(r.back().begin(), r.back().end());
            continue;
        }
        Bet b;
        while (b.size() < 6) {
            const auto x = static_cast<uint8_t>(g.Entre1Y(tope));
            if (std::find(b.begin(), b.end(), x) == b.end()) b.push_back(x);
        }
        if (!desordenadas) std::sort(b.begin(), b.end());
        r.push_back(b);
    }
    return r;
}

} // namespace

TEST(Algebra, MasksAndSortsGiveWhatThePairwiseCountGives)
{
    GeneradorAleatorio g(2026);
    const OperacionAlgebra ops[] = {OperacionAlgebra::OrdenarAscendente, OperacionAlgebra::OrdenarDescendente,
                                    OperacionAlgebra::Sumar, OperacionAlgebra::SumarSinRepetidas,
                                    OperacionAlgebra::Interseccion, OperacionAlgebra::Resta};
    for (int caso = 0; caso < 300; ++caso) {
        // Up to 64, so that systems past 49 take the sorting path too.
        const int tope = 7 + static_cast<int>(g.Entre1Y(57));
        // Sizes run 0..39, so empty systems occur; odd cases write system 1 unordered, cases with
        // caso % 3 == 1 do so for system 2.
        const auto a = Azar(g, static_cast<int>(g.Entre1Y(40)) - 1, tope, caso % 2 == 1);
        auto b = Azar(g, static_cast<int>(g.Entre1Y(40)) - 1, tope, caso % 3 == 1);
        // Half the time system 2 holds system 1's first bet, so Interseccion and Resta meet shared
        // bets, not only disjoint random ones.
        if (!a.empty() && g.Siguiente() < 0.5) b.push_back(a[0]);
        for (OperacionAlgebra op : ops) {
            const auto r = OperarSistemas(Matriz(a), static_cast<int64_t>(a.size()), Matriz(b), static_cast<int64_t>(b.size()), op);
            EXPECT_EQ(Filas(r), Literal(a, b, op)) << "caso " << caso << " op " << static_cast<int>(op);
        }
    }
}

TEST(Algebra, HandCountedExamples)
{
    const std::vector<Bet> a = {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}, {1, 2, 3, 4, 5, 6}, {2, 3, 4, 5, 6, 7}};
    const std::vector<Bet> b = {{6, 5, 4, 3, 2, 1}, {6, 5, 4, 3, 2, 1}, {40, 41, 42, 43, 44, 45}};
    const auto op = [&](OperacionAlgebra o) { return Filas(OperarSistemas(Matriz(a), 4, Matriz(b), 3, o)); };
    EXPECT_EQ(op(OperacionAlgebra::Sumar).size(), 7u);
    // A bet repeated in system 2 (and written backwards) does not double.
    EXPECT_EQ(op(OperacionAlgebra::SumarSinRepetidas),
              (std::vector<Bet>{{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}, {2, 3, 4, 5, 6, 7}, {40, 41, 42, 43, 44, 45}}));
    // 1..6 is twice in system 1 and twice, backwards, in system 2, yet comes out once.
    EXPECT_EQ(op(OperacionAlgebra::Interseccion), (std::vector<Bet>{{1, 2, 3, 4, 5, 6}}));
    EXPECT_EQ(op(OperacionAlgebra::Resta), (std::vector<Bet>{{7, 8, 9, 10, 11, 12}, {2, 3, 4, 5, 6, 7}}));
    // Sorting uses system 1 only; of its keys 1..6, 7..12, 1..6, 2..7 the largest is 7..12, so it
    // leads descending and ends ascending.
    EXPECT_EQ(op(OperacionAlgebra::OrdenarDescendente).front(), (Bet{7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(op(OperacionAlgebra::OrdenarAscendente).back(), (Bet{7, 8, 9, 10, 11, 12}));
    // An empty system 2.
    EXPECT_EQ(Filas(OperarSistemas(Matriz(a), 4, MatrizApuestas(), 0, OperacionAlgebra::Resta)).size(), 3u);
    EXPECT_TRUE(Filas(OperarSistemas(Matriz(a), 4, MatrizApuestas(), 0, OperacionAlgebra::Interseccion)).empty());
}
