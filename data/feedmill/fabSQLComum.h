#pragma once
// Small pieces every feed-mill builder file shares (not part of the builder's interface).
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/sql/listas/LiteraisLista.h"

#include <QStringList>
#include <cmath>

namespace fabSQL {
// A code is written only as the whole number it converts to.
inline QString codigo(const QString& c) { return ListaSQL::Codigo(c); }
inline QString codigoOuNulo(const QString& c) { return c.trimmed().isEmpty() ? QStringLiteral("NULL") : codigo(c); }
// Optional code filters count only for a whole number above zero.
inline bool codigoPositivo(const QString& c) {
    bool ok = false;
    return c.trimmed().toLongLong(&ok) > 0 && ok;
}
inline QString empresaAtual() { return vdAplicacao.GetEmpresa().trimmed(); }
inline void abre(TvdQuery& q, const QStringList& linhas) {
    q.Close();
    q.SQL() = linhas;
    q.Open();
}
inline void executa(TvdQuery& q, const QStringList& linhas) {
    q.Close();
    q.SQL() = linhas;
    q.ExecSQL();
}
// Builders that also serve look-ups only fill a query without an owner.
inline void preparaOuAbre(TvdQuery& q, const QStringList& linhas) {
    q.Close();
    q.SQL() = linhas;
    if (q.parent()) q.Open();
}
// Stock figures are compared with the farm's quantity decimals, ties to even.
inline double arredonda(double valor, int casas) {
    const double escala = std::pow(10.0, casas);
    return std::nearbyint(valor * escala) / escala;
}
}  // namespace fabSQL
