#pragma once
// Small pieces every feed-mill builder file shares (not part of the builder's interface).
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/sql/listas/LiteraisLista.h"
#include "core/util/Excecoes.h"

#include <QDate>
#include <QRegularExpression>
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
// A date bounds a filter when valid and after the day-number origin (30/12/1899).
inline bool dataInformada(const QDate& d) { return d.isValid() && d > QDate(1899, 12, 30); }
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
// A caller's order over a listing's own columns: "column [ASC|DESC], ..." where each column
// is one of `colunas` (any case, after an optional "alias."); each column is written after
// `prefixo`. Anything else is refused: the text would be SQL of its own.
inline QString ordemColunas(const QString& ordem, const QStringList& colunas, const QString& prefixo = {}) {
    const QString texto = ListaSQL::OrdemVerificada(ordem);
    QStringList partes;
    for (const QString& parte : texto.split(QLatin1Char(','))) {
        QStringList p = parte.trimmed().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        const QString coluna = p[0].section(QLatin1Char('.'), -1);
        if (!colunas.contains(coluna, Qt::CaseInsensitive)) throw EvdErro(QStringLiteral("Ordenação inválida: \"%1\".").arg(ordem));
        p[0] = prefixo + coluna;
        partes << p.join(QLatin1Char(' '));
    }
    return partes.join(QStringLiteral(", "));
}
}  // namespace fabSQL
