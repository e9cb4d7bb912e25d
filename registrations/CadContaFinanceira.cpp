/*
 * Numbers and writes financial accounts, and keeps the percentages by which each farm spreads an
 * account over its six phases. An insert takes its number from ProximoNumeroConta, which counts
 * separately for each operation letter. The apportionment is a separate step: the caller reads it
 * with LeRateioConta, checks it with Valido and stores it with GravaRateioConta, which does no
 * checking of its own. DependentesConta names the tables to look at before an account is removed.
 */
#include "registrations/CadContaFinanceira.h"

#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/util/Numeros.h"
#include "data/herd/mrCustomSQL.h"

// Takes the highest nuConta among the accounts with this letter and adds one: with 41 as the
// highest, the result is "000042". Six is a minimum width, so 1000000 would come out with seven
// digits.
QString ProximoNumeroConta(TvdConnection& conexao, QChar flOperacao) {
    TvdQuery q(&conexao);
    const qint64 n = mrSQLFirebird.GetMaxFieldWhere(q, QStringLiteral("evdConta"), QStringLiteral("nuConta"),
                                                    {QStringLiteral("flOperacao")}, {TextoSQL(QString(flOperacao))}) +
                     1;
    return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
}

// Code, name, group and letter are turned into SQL literals once and shared by both branches. An
// operation other than 'I' or 'A' writes nothing.
void GravaContaFinanceira(TvdConnection& conexao, QChar operacao, const QString& cdConta, const TContaFinanceira& c) {
    const QString codigo = TmrCustomSQL::CodigoSQL(cdConta);
    const QString nome = TextoSQL(c.nmConta.trimmed());
    const QString grupo = TmrCustomSQL::CodigoSQL(c.cdGrupoConta);
    const QString letra = TextoSQL(QString(c.flOperacao));
    TvdQuery q(&conexao);
    if (operacao == QLatin1Char('I')) {
        // The number is written as digits: the column holds a number, "000001" is 1.
        mrSQLFirebird.SQLInsert(q, QStringLiteral("evdConta"),
                                {{QStringLiteral("cdConta"), codigo},
                                 {QStringLiteral("nuConta"), ProximoNumeroConta(conexao, c.flOperacao)},
                                 {QStringLiteral("nmConta"), nome},
                                 {QStringLiteral("cdGrupoConta"), grupo},
                                 {QStringLiteral("flOperacao"), letra}});
    } else if (operacao == QLatin1Char('A')) {
        // nuConta is absent from the fields, so an account moved to a group of the other letter
        // keeps the number it got under its first one.
        mrSQLFirebird.SQLUpdate(q, QStringLiteral("evdConta"),
                                {{QStringLiteral("nmConta"), nome}, {QStringLiteral("cdGrupoConta"), grupo}, {QStringLiteral("flOperacao"), letra}},
                                {{QStringLiteral("cdConta"), codigo}});
    }
}

// Rounding removes the tiny remainders of adding doubles, which Valido relies on for its exact
// comparison.
double TRateioFases::Total() const {
    return Arredonda(2, reproducao + maternidade + preCreche + creche + recria + terminacao);
}

bool TRateioFases::Valido() const {
    const double t = Total();
    return t == 0 || t == 100;
}

TRateioFases LeRateioConta(TvdConnection& conexao, const QString& cdConta, const QString& cdEmpresa) {
    TRateioFases r;
    TvdQuery q(&conexao);
    q.SQL() << QStringLiteral("SELECT * FROM emrContaRateioFase")
            << QStringLiteral("WHERE cdConta = ") + TmrCustomSQL::CodigoSQL(cdConta) + QStringLiteral(" AND cdEmpresa = ") +
                   TmrCustomSQL::CodigoSQL(cdEmpresa);
    q.Open();
    // Without a row the defaults of TRateioFases stand, so the caller gets zeros and cannot tell a
    // missing row from one stored with zeros.
    if (q.IsEmpty()) return r;
    // Reads a column of the current row by name, so the order of the columns behind SELECT * does
    // not matter.
    const auto v = [&q](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsFloat(); };
    r.reproducao = v("rateioReproducao");
    r.maternidade = v("rateioMaternidade");
    r.preCreche = v("rateioPreCreche");
    r.creche = v("rateioCreche");
    r.recria = v("rateioRecria");
    r.terminacao = v("rateioTerminacao");
    return r;
}

// Deleting and inserting gives the same result whether or not the farm had a row, and leaves one
// row for this account and farm. The two steps belong in one transaction, or a failed insert would
// lose the old shares.
void GravaRateioConta(TvdConnection& conexao, const QString& cdConta, const QString& cdEmpresa, const TRateioFases& r,
                      bool contaNova) {
    const QString conta = TmrCustomSQL::CodigoSQL(cdConta), empresa = TmrCustomSQL::CodigoSQL(cdEmpresa);
    TvdQuery q(&conexao);
    mrSQLFirebird.SQLDelete(q, QStringLiteral("emrContaRateioFase"),
                            {{QStringLiteral("cdConta"), conta}, {QStringLiteral("cdEmpresa"), empresa}});
    const auto f = [](double x) { return mrSQLFirebird.getFormatedFloat(x); };
    mrSQLFirebird.SQLInsert(q, QStringLiteral("emrContaRateioFase"),
                            {{QStringLiteral("cdConta"), conta},
                             {QStringLiteral("cdEmpresa"), empresa},
                             {QStringLiteral("rateioReproducao"), f(r.reproducao)},
                             {QStringLiteral("rateioMaternidade"), f(r.maternidade)},
                             {QStringLiteral("rateioPreCreche"), f(r.preCreche)},
                             {QStringLiteral("rateioCreche"), f(r.creche)},
                             {QStringLiteral("rateioRecria"), f(r.recria)},
                             {QStringLiteral("rateioTerminacao"), f(r.terminacao)}});
    // Only for a new account: on a rewrite the other farms may already hold shares of their own.
    // The code is passed already converted to SQL.
    if (contaNova) mrSQLFirebird.InsereRateioContaGranjas(q, conta);
}

// The condition names the account alone, without cdEmpresa, which is what makes it reach the rows
// of all farms.
void ExcluiRateioConta(TvdConnection& conexao, const QString& cdConta) {
    TvdQuery q(&conexao);
    mrSQLFirebird.SQLDelete(q, QStringLiteral("emrContaRateioFase"), {{QStringLiteral("cdConta"), TmrCustomSQL::CodigoSQL(cdConta)}});
}

// The financial movements are checked in both cases; suino adds four more tables, giving five
// entries in all.
QStringList DependentesConta(bool suino) {
    QStringList l{QStringLiteral("evdMovFinanceira;cdConta;cdConta;Movimentação Financeira")};
    if (suino)
        l << QStringLiteral("evdMovFinanceiraConfigParcelas;cdConta;cdConta;Movimentação Financeira")
          << QStringLiteral("emrLancamentoMaterial;cdConta;cdConta;Consumo de Materiais")
          << QStringLiteral("emrMaterial;cdConta;cdConta;Cadastro de Materiais")
          << QStringLiteral("evdContaNota;cdConta;cdConta;Cadastro de Notas");
    return l;
}
