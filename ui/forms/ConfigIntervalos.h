#pragma once
// One set of numeric ranges of `evdConfigIntervalo` (cycle, age, weight...) that reports and
// graphs group rows by: up to five bounded ranges and an open top one. What the range editor
// reads, checks and writes, without a window.
#include <QList>
#include <QString>
#include <QStringList>

class TvdConnection;

// The kind of number of a set: 0 whole numbers, 1 one decimal, 2 two decimals.
double PassoFaixas(int tipoNumero);
QString FormatoFaixas(int tipoNumero);

// The ends of the bounded ranges of the set, in order (at most five; the open one left out).
QList<double> LeFinaisFaixas(TvdConnection& conexao, const QString& tipo);

// The ends of the bounded ranges as typed (-1: empty), checked in order. `foco` is the end to
// go back to when refused.
struct TChecagemFaixas {
    bool valido = true;
    QString mensagem;
    int foco = -1;
};
TChecagemFaixas ChecaFinaisFaixas(const QList<double>& finais, const QString& titulo, int tipoNumero);

// One row of the set as written: its number, start, end and label.
struct TFaixaIntervalo {
    int cdIntervalo = 0;
    double inicial = 0, final = 0;
    QString descricao;
};
// The rows of the ends given: 1 from 0, 2 to 5 from the previous end plus the step, 6 open up to 1000.
QList<TFaixaIntervalo> FaixasDosFinais(const QList<double>& finais, int tipoNumero, const QString& sufixo);
// Replaces the set's rows with those of the ends, in one transaction.
void GravaFaixas(TvdConnection& conexao, const QString& tipo, const QList<double>& finais, int tipoNumero, const QString& sufixo);
