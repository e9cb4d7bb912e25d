#pragma once
// Finance, note and vaccine lists shared by the products. Every list keeps to the
// selected farm. SQL... functions build the lines in the dialect of the connected
// database; `hoje` is today's date, given so the lists that compare with it can be
// checked on any day.
#include <QDate>
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

class TvdConnection;

namespace ListaSQL {

// flagVencido "S": due before today; any other non-empty flag: due today or later.
// direcao "E": income (value > 0), "S": expense (value < 0).
QStringList SQLSelectMovFinanceira(const QString& conta, const QString& flagVencido, const QString& situacao,
                                   const QString& direcao, const QDate& inicio, const QDate& fim,
                                   const QDate& hoje = QDate::currentDate());

struct TFiltroRelMovFinanceira {
    QString conta;
    int ordem = 0;  // 0..4
    bool detalharNotas = false;
    bool quitadas = false;
    bool abertasAVencer = false;
    bool abertasVencidas = false;
    QString direcao;  // "E", "S" or empty
    QString entidade;
    QDate inicio, fim;
    // Physical name of the note-detail work table (read when notes are detailed).
    QString tabelaDetalhamentoNota;
};
QStringList SQLSelectRelMovFinanceira(const TFiltroRelMovFinanceira& f, const QDate& hoje = QDate::currentDate());
// The label of a movement: "Nota <number>" for a note's movement, else the account name.
QString ExpressaoTipoMovimentacao();
// The account condition of the finance lists (aliases M entry, N note): the entry's own
// account or, with the note detail, a note that has a line of the account in the note-detail
// work table (its physical name).
QStringList FiltroContaDetalhamentoNota(const QString& conta, bool detalharNotas, const QString& tabelaDetalhamentoNota);

QStringList SQLSomaDetalhamentoNota(const QList<int>& notas, const QString& tabelaDetalhamentoNota);
// The detailed total of the first note found; 0 when none is.
double SomaDetalhamentoNota(TvdConnection& conexao, const QList<int>& notas, const QString& tabelaDetalhamentoNota);

// tipoNota "E" sale / "S" purchase / empty; ordem an ORDER BY list of columns or empty.
QStringList SQLNotas(const QString& tipoNota, const QString& ordem, const QDate& fim, const QDate& inicio,
                     const QString& nota = {});
QStringList SQLNotasPeriodo(const QString& tipoNota, const QString& ordem, const QDate& fim, const QDate& inicio,
                            const QString& entidade = {}, const QString& nota = {});
QStringList SQLSelectContasNota(const QString& tipoNota, const QDate& fim, const QDate& inicio, const QString& nota = {});

// ordem: "V" vaccine, "E" entity, "T" product kind; any other flag raises.
QStringList SQLSelectRelMovVacina(const QString& tipoLancamento, const QString& ordem, const QString& entidade,
                                  const QString& vacina, const QString& tipoProduto, const QDate& fim, const QDate& inicio);
// Access only: on other kinds the list is empty (the product's own builder lists them).
QStringList SQLSelectLancamentoVacina(const QString& lancamento, const QString& tipoLancamento, const QString& entidade,
                                      const QString& vacina, const QDate& fim, const QDate& inicio);
// Reads the stored query vvdUltimaOperacaoVacina with its date parameter Data (Access).
QStringList SQLSelectEstoqueVacina(const QString& vacina, const QString& ordem, const QString& tipoProduto);

// One opening entry of quantity 0 per vaccine (material), dated 1 January 1900, kind
// 'S', coded `maiorCodigo` + the vaccine's (material's) own code.
QStringList SQLInsereLancamentoInicialVacina(qint64 maiorCodigo, const QString& empresa);
QStringList SQLInsereLancamentoInicialMaterial(qint64 maiorCodigo, const QString& empresa);
QString DataMinimaSQL();  // 1 January 1900 as a date-time literal

}  // namespace ListaSQL
