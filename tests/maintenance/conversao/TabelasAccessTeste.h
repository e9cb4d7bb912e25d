#pragma once
// Access tables built in memory for the conversion's tests.
#include "maintenance/conversao/LeitorAccess.h"

#include <QDateTime>
#include <memory>

namespace AccessTeste {
inline TCampoAccess Campo(const char* nome, TTipoCampoJet tipo = TTipoCampoJet::InteiroLongo) {
    return {QString::fromUtf8(nome), tipo};
}

inline TTabelaAccess Tabela(const char* nome, QList<TCampoAccess> campos, QList<TLinhaAccess> linhas = {}) {
    return {QString::fromUtf8(nome), std::move(campos), std::move(linhas)};
}

// A table of one key column (a parent), with these keys.
inline TTabelaAccess TabelaChaves(const char* nome, const char* campo, const QList<int>& chaves) {
    TTabelaAccess t = Tabela(nome, {Campo(campo)});
    for (int c : chaves) t.linhas.append(TLinhaAccess{qint64(c)});
    return t;
}

inline std::unique_ptr<TBaseAccess> Base(const QList<TTabelaAccess>& tabelas) {
    auto leitor = std::make_unique<TLeitorAccessMemoria>();
    for (const TTabelaAccess& t : tabelas) leitor->Adiciona(t);
    return std::make_unique<TBaseAccess>(std::move(leitor));
}

inline QDateTime DataHora(int ano, int mes, int dia, int hora = 0, int minuto = 0) {
    return QDateTime(QDate(ano, mes, dia), QTime(hora, minuto), Qt::UTC);
}

// A column's values in row order.
inline QList<QVariant> Coluna(const TTabelaAccess& t, const char* campo) {
    QList<QVariant> l;
    const int i = t.ExigeCampo(QString::fromUtf8(campo));
    for (const TLinhaAccess& linha : t.linhas) l << linha[i];
    return l;
}
}  // namespace AccessTeste
