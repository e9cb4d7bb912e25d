#pragma once
// The income and expense accounts (evdConta) as the account form needs them, without a
// window: the account number per operation letter, the writes of the account and of its
// apportionment over the phases (emrContaRateioFase), and the tables that keep an account
// from being excluded.
#include <QChar>
#include <QString>
#include <QStringList>

class TvdConnection;

struct TContaFinanceira {
    QString nmConta;       // trimmed before it is written
    QString cdGrupoConta;  // the group chosen
    QChar flOperacao;      // the group's letter: 'E' income, 'S' expense
};

// The next account number among the accounts of the letter, as six digits ("000001").
QString ProximoNumeroConta(TvdConnection& conexao, QChar flOperacao);
// Mode 'I' inserts the account under cdConta with the next number of its letter; mode 'A'
// rewrites name, group and letter (the number stays). Runs inside the saving transaction.
void GravaContaFinanceira(TvdConnection& conexao, QChar operacao, const QString& cdConta, const TContaFinanceira& conta);

// The share (%) of the account each phase bears on one farm.
struct TRateioFases {
    double reproducao = 0, maternidade = 0, preCreche = 0, creche = 0, recria = 0, terminacao = 0;
    // The sum rounded to two decimals.
    double Total() const;
    // All zero, or adding up to 100.
    bool Valido() const;
};
// The farm's row of the account (all zero when it has none).
TRateioFases LeRateioConta(TvdConnection& conexao, const QString& cdConta, const QString& cdEmpresa);
// Replaces the farm's row of the account; a new account also gets zero rows on every other farm.
void GravaRateioConta(TvdConnection& conexao, const QString& cdConta, const QString& cdEmpresa, const TRateioFases& r,
                      bool contaNova);
// Every farm's row of the account.
void ExcluiRateioConta(TvdConnection& conexao, const QString& cdConta);

// The records that keep an account from being excluded ("table;column;key;description").
QStringList DependentesConta(bool suino);
