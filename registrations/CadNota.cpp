/*
 * Computes discounts and interest on a note, tests for duplicates, writes the note and keeps the
 * rows that point to it in step. The arithmetic and the branch extraction touch no database; the
 * other functions build literals and run them on the caller's connection. The branch function
 * returns a finished literal that the series and branch update places unchanged in its statement.
 * Series and branch are not part of the main write, so the note's row must exist before they are
 * set.
 */
#include "registrations/CadNota.h"

#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/listas/LiteraisLista.h"
#include "core/sql/vdCustomSQL.h"

#include <QDateTime>

namespace {

QString codigoOuNulo(const QString& cd) {
    return cd.trimmed().isEmpty() ? QStringLiteral("NULL") : ListaSQL::Codigo(cd.trimmed());
}
// An invalid date is how the form says that there is none, so it is stored as NULL.
QString dataOuNulo(const QDate& d) { return d.isValid() ? vdCustomSQL.getFormatedDate(d) : QStringLiteral("NULL"); }
QString tipoOuNulo(const QString& t) { return t.trimmed().isEmpty() ? QStringLiteral("NULL") : TextoSQL(t.trimmed()); }

}  // namespace

// Any adjustment other than Juro is worked out as a discount. On a total of 200 with an amount of
// 10, interest gives 210 and 210 / 200 * 100 - 100 = 5 percent; a discount gives 190 and 10 / 200
// * 100 = 5 percent.
TCalculoAjuste AjustePorValor(double total, double valor, TAjusteNota ajuste) {
    TCalculoAjuste c;
    c.valor = valor;
    // Avoids dividing by zero. The final value stays 0, so valido() is false for the result.
    if (total == 0) return c;
    if (ajuste == TAjusteNota::Juro) {
        c.final = total + valor;
        c.percentual = c.final / total * 100 - 100;
    } else {
        c.final = total - valor;
        c.percentual = valor / total * 100;
    }
    return c;
}

// The inverse of AjustePorValor: 5 percent of 200 gives 10, and a final value of 210 with interest
// or 190 with a discount. Nothing is divided by the total, so a zero total needs no special case.
TCalculoAjuste AjustePorPercentual(double total, double percentual, TAjusteNota ajuste) {
    TCalculoAjuste c;
    c.percentual = percentual;
    c.valor = total * percentual / 100;
    c.final = ajuste == TAjusteNota::Juro ? total + c.valor : total - c.valor;
    return c;
}

double ValorFinanceiroNota(const TNota& n, TAjusteNota ajuste) {
    // vlTotalAtual holds 0 when nothing was adjusted, so it can be read just when an adjustment
    // was chosen.
    const double v = ajuste == TAjusteNota::Nenhum ? n.vlTotalNota : n.vlTotalAtual;
    // The sign carries the direction: a total of 150 becomes -150 for type "S" and stays 150 for
    // other types.
    return n.flTipoNota.trimmed() == QLatin1String("S") ? -v : v;
}

bool NotaDuplicada(TvdConnection& conexao, const TNota& n, const QString& cdEmpresa, const QString& cdNotaAtual) {
    TvdQuery q(&conexao);
    // Missing values become NULL, and in SQL a comparison with = NULL is never true. This holds
    // for an invalid date as well as for a missing entity or kind.
    q.SQL() << QStringLiteral("SELECT cdNota FROM evdNota") << QStringLiteral("WHERE nuNota = ") + TextoSQL(n.nuNota.trimmed())
            << QStringLiteral("AND dtNota = ") + dataOuNulo(n.dtNota)
            << QStringLiteral("AND vlTotalNota = ") + vdCustomSQL.getFormatedFloat(n.vlTotalNota)
            << QStringLiteral("AND cdEntidade = ") + codigoOuNulo(n.cdEntidade)
            << QStringLiteral("AND flTipoNota = ") + tipoOuNulo(n.flTipoNota)
            << QStringLiteral("AND cdEmpresa = ") + ListaSQL::Codigo(cdEmpresa);
    q.Open();
    // With no current note, -1 stands in for its key, so each row found counts as another note.
    const QString atual = cdNotaAtual.trimmed().isEmpty() ? QStringLiteral("-1") : cdNotaAtual.trimmed();
    // The note being altered matches itself, so its key is skipped here and the search goes on to
    // the remaining rows.
    for (q.First(); !q.Eof(); q.Next())
        if (q.Fields(0).AsString().trimmed() != atual) return true;
    return false;
}

// The fields come in two lists so that the insert can place the registration time between them,
// while the update simply joins them. Letters other than 'I' and 'A' write nothing.
void GravaNota(TvdConnection& conexao, QChar operacao, const QString& cdNota, const QString& cdEmpresa, const TNota& n) {
    const QString cd = ListaSQL::Codigo(cdNota.trimmed());
    const QString obs = n.obs.trimmed();
    // The number is cut to its first 15 characters after trimming.
    const TCamposSQL campos{{QStringLiteral("nuNota"), TextoSQL(n.nuNota.trimmed().left(15))},
                            {QStringLiteral("dtNota"), dataOuNulo(n.dtNota)},
                            {QStringLiteral("vlTotalNota"), vdCustomSQL.getFormatedFloat(n.vlTotalNota)},
                            {QStringLiteral("cdEntidade"), codigoOuNulo(n.cdEntidade)}};
    const TCamposSQL resto{{QStringLiteral("flTipoPagamento"), TextoSQL(QString(n.flTipoPagamento))},
                           {QStringLiteral("Obs"), obs.isEmpty() ? QStringLiteral("NULL") : TextoSQL(obs)},
                           {QStringLiteral("flTipoNota"), tipoOuNulo(n.flTipoNota)},
                           {QStringLiteral("vlTotalAtual"), vdCustomSQL.getFormatedFloat(n.vlTotalAtual)}};
    TvdQuery q(&conexao);
    // The farm and the registration time, taken from this machine's clock, appear in the insert
    // alone, so an alteration keeps both.
    if (operacao == QLatin1Char('I'))
        vdCustomSQL.SQLInsert(q, QStringLiteral("evdNota"),
                              TCamposSQL{{QStringLiteral("cdNota"), cd}, {QStringLiteral("cdEmpresa"), ListaSQL::Codigo(cdEmpresa)}} +
                                  campos + TCamposSQL{{QStringLiteral("dtRegistro"), vdCustomSQL.getFormatedDateTime(QDateTime::currentDateTime())}} +
                                  resto);
    else if (operacao == QLatin1Char('A'))
        vdCustomSQL.SQLUpdate(q, QStringLiteral("evdNota"), campos + resto, {{QStringLiteral("cdNota"), cd}});
}

// Copies the entity to each listed table by note key. An empty entity clears the column there too,
// so these rows do not keep a partner that the note has lost.
void PropagaEntidadeNota(TvdConnection& conexao, const QString& cdNota, const QString& cdEntidade) {
    TvdQuery q(&conexao);
    const QString cd = ListaSQL::Codigo(cdNota.trimmed());
    // A table that stores both cdNota and its own copy of cdEntidade has to be in this list, or
    // its rows keep the old entity.
    for (const char* tabela : {"efabLancamentoIngrediente", "efabLancamentoRacao", "efabLancamentoNucleo", "emrLancamentoVacina", "emrMatriz",
                               "emrMovAnimais", "emrReprodutor", "emrVenda"})
        vdCustomSQL.SQLUpdate(q, QString::fromLatin1(tabela), {{QStringLiteral("cdEntidade"), codigoOuNulo(cdEntidade)}},
                              {{QStringLiteral("cdNota"), cd}});
}

// Returns a quoted literal or the word NULL, ready for the update. With the punctuation removed,
// fourteen digits ending in 000295 give l = 14, the three characters from index 9 are 002, and the
// result is '002'.
QString FilialNota(const QString& cgcCpf) {
    QString d = cgcCpf;
    d.remove(QLatin1Char('.')).remove(QLatin1Char('-')).remove(QLatin1Char('/'));
    d = d.trimmed();
    if (d.isEmpty()) return QStringLiteral("NULL");
    // Eleven characters are a CPF, which has no branch. This test must come before the extraction,
    // which would otherwise take three of its digits.
    if (d.size() == 11) return TextoSQL(QStringLiteral("000"));
    // The three digits before the last two: in a CNPJ, the last three of the branch number.
    const int l = d.size();
    // With fewer than five characters the start position l - 5 would be negative.
    if (l < 5) return QStringLiteral("NULL");
    bool ok = false;
    const int filial = d.mid(l - 5, 3).toInt(&ok);
    // Letters in those three positions make the conversion fail, which counts as having no branch.
    if (!ok) return QStringLiteral("NULL");
    // The conversion to a number drops leading zeros, so 2 is padded back to 002.
    return TextoSQL(QStringLiteral("%1").arg(filial, 3, 10, QLatin1Char('0')));
}

// filialLiteral must already be SQL, as FilialNota returns it: it is neither quoted nor converted
// here. The series is quoted here, after being cut to three characters.
void GravaSerieFilialNota(TvdConnection& conexao, const QString& cdNota, const QString& serie, const QString& filialLiteral) {
    TvdQuery q(&conexao);
    vdCustomSQL.SQLUpdate(q, QStringLiteral("evdNota"),
                          {{QStringLiteral("serie"), TextoSQL(serie.trimmed().left(3))}, {QStringLiteral("filial"), filialLiteral}},
                          {{QStringLiteral("cdNota"), ListaSQL::Codigo(cdNota.trimmed())}});
}

// The filter is released and not deleted, so the user's other filter choices stay. The entries and
// their instalment plan are removed by note key, and the note's own row is left to the caller.
void ExcluiFinanceiroNota(TvdConnection& conexao, const QString& cdNota) {
    TvdQuery q(&conexao);
    const QString cd = ListaSQL::Codigo(cdNota.trimmed());
    vdCustomSQL.SQLUpdate(q, QStringLiteral("evdFiltroCentralNotas"), {{QStringLiteral("cdNota"), QStringLiteral("NULL")}},
                          {{QStringLiteral("cdNota"), cd}});
    vdCustomSQL.SQLDelete(q, QStringLiteral("evdMovFinanceira"), {{QStringLiteral("cdNota"), cd}});
    vdCustomSQL.SQLDelete(q, QStringLiteral("evdMovFinanceiraConfigParcelas"), {{QStringLiteral("cdNota"), cd}});
}

// The words for boars are parameters because they vary by farm; they go in the description part
// alone, so they do not affect which table is checked.
QStringList IntegridadeNota(const QString& reprodutoresPlural, const QString& reprodutorSingular) {
    return {QStringLiteral("evdContaNota;cdNota;cdNota;Itens da Nota"),
            QStringLiteral("emrMatriz;cdNota;cdNota;Matrizes"),
            QStringLiteral("emrMovAnimais;cdNota;cdNota;Compra/Venda de Lote"),
            QStringLiteral("emrReprodutor;cdNota;cdNota;") + reprodutoresPlural,
            QStringLiteral("emrVenda;cdNota;cdNota;Venda de Matriz/") + reprodutorSingular,
            QStringLiteral("efabLancamentoIngrediente;cdNota;cdNota;Compra/Venda de Ingrediente"),
            QStringLiteral("efabLancamentoRacao;cdNota;cdNota;Compra/Venda de Ração"),
            QStringLiteral("efabLancamentoNucleo;cdNota;cdNota;Compra/Venda de Ração"),
            QStringLiteral("emrLancamentoVacina;cdNota;cdNota;Compra de Vacina"),
            QStringLiteral("emrLancamentoMaterial;cdNota;cdNota;Compra de Material")};
}
