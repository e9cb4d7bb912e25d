/*
 * Splits an amount into instalments, dates them, and stores or reloads the result for a note.
 * Amounts are unsigned in the plan object. On writing, movements take their sign from the
 * document's movement type, and on reading the sign is dropped again. The plan row holds the
 * terms, while each instalment is a movement carrying the plan's code. Altering a note deletes its
 * movements and plan and writes them anew.
 */
#include "data/herd/ParcelasFinanceiras.h"

#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/util/Datas.h"
#include "core/util/Numeros.h"
#include "data/herd/mrCustomSQL.h"

#include <QDateTime>

namespace {

// Besides being the SQL literal, this text is compared with the note's literal to tell whether
// there is a note, so it must match what CodigoOuNulo returns for an empty code.
const QString kNulo = QStringLiteral("NULL");
const QString kMov = QStringLiteral("evdMovFinanceira");
const QString kPlano = QStringLiteral("evdMovFinanceiraConfigParcelas");

QString dataOuNulo(const QDate& d) { return TmrCustomSQL::DataInformada(d) ? mrSQLFirebird.getFormatedDate(d) : kNulo; }
QString agora() { return mrSQLFirebird.getFormatedDateTimeParts(QDate::currentDate(), QTime::currentTime()); }

}  // namespace

// Splits the amount so that the rounded instalments still add up to it. The first one absorbs the
// rounding difference: 100 in 3 gives 33.34, 33.33, 33.33, and 200 in 3 gives 66.66, 66.67, 66.67.
// An amount of zero or less gives n zeros, and n of zero or less gives an empty list.
QList<double> ValoresParcelas(double valor, int n) {
    QList<double> r;
    if (n <= 0) return r;
    double parcela = 0, resto = 0;
    if (valor > 0) {
        parcela = Arredonda(2, valor / n);
        // The difference is negative when the instalment was rounded up, which lowers the first
        // one.
        resto = valor - parcela * n;
    }
    for (int i = 0; i < n; ++i) r << (i == 0 ? Arredonda(2, resto + parcela) : parcela);
    return r;
}

// An unlisted form returns the date unchanged, so all the instalments then fall on the first date.
QDate ProximaDataParcela(const QDate& data, int forma, int nuDias) {
    if (forma == FormaParcelas::MesmoDiaDoMes) return SomaMeses(1, data);
    if (forma == FormaParcelas::ACadaNDias) return data.addDays(nuDias);
    return data;
}

QList<TParcela> GeraParcelasPlano(const TPlanoParcelas& p) {
    QList<TParcela> r;
    QDate data = p.dtPrimeiraParcela;
    const QList<double> valores = ValoresParcelas(p.vlAPagar, p.nuParcelas);
    for (int i = 0; i < valores.size(); ++i) {
        // Each date is derived from the one before it: from 1 March at every 30 days come 31 March
        // and 30 April.
        if (i > 0) data = ProximaDataParcela(data, p.formaDemais, p.nuDias);
        r << TParcela{data, valores.at(i)};
    }
    return r;
}

// Returns false for a blank note or one without a plan row. The instalment list is already emptied
// by then, but the other fields keep the caller's values.
bool CarregaPlanoParcelas(TvdConnection& conexao, const QString& cdNota, TPlanoParcelas& p) {
    p.parcelas.clear();
    if (cdNota.trimmed().isEmpty()) return false;
    const QString nota = TmrCustomSQL::CodigoSQL(cdNota);
    TvdQuery q(&conexao);
    q.SQL() << QStringLiteral("SELECT * FROM ") + kPlano << QStringLiteral("WHERE cdNota = ") + nota;
    q.Open();
    if (q.IsEmpty()) return false;
    const auto campo = [&q](const char* n) { return q.FieldByName(QString::fromLatin1(n)); };
    // NULL dates, amounts and counts leave what the caller had set, whereas the debt kind, the
    // form and the notes below are reset.
    if (!campo("dtEntrada").IsNull()) p.dtEntrada = campo("dtEntrada").AsDate();
    if (!campo("dtPrimeiraParcela").IsNull()) p.dtPrimeiraParcela = campo("dtPrimeiraParcela").AsDate();
    // The down payment is stored with the movement's sign in the plan row too, while vlAPagar is
    // stored unsigned and needs no qAbs.
    if (!campo("vlEntrada").IsNull()) p.vlEntrada = qAbs(campo("vlEntrada").AsFloat());
    if (!campo("vlAPagar").IsNull()) p.vlAPagar = campo("vlAPagar").AsFloat();
    if (!campo("nuParcelas").IsNull()) p.nuParcelas = static_cast<int>(campo("nuParcelas").AsInteger());
    if (!campo("nuDias").IsNull()) p.nuDias = static_cast<int>(campo("nuDias").AsInteger());
    p.divida = campo("flPagamentoEmValorPeso").IsNull() ? 0 : static_cast<int>(campo("flPagamentoEmValorPeso").AsInteger());
    p.formaDemais = campo("flDemaisParcelas").IsNull() ? FormaParcelas::Nenhuma
                                                        : static_cast<int>(campo("flDemaisParcelas").AsInteger());
    p.obs = campo("Obs").IsNull() ? QString() : campo("Obs").AsString();

    // Only the instalments carry the plan code; the down payment stays in its own fields,
    // so saving the plan again writes it once.
    TvdQuery m(&conexao);
    m.SQL() << QStringLiteral("SELECT dtMovimento, vlMovimento, PesoMovimento FROM ") + kMov
            << QStringLiteral("WHERE cdNota = ") + nota << QStringLiteral("AND cdConfigParcelas IS NOT NULL")
            << QStringLiteral("ORDER BY dtMovimento, cdMovFinanceira");
    m.Open();
    for (m.First(); !m.Eof(); m.Next()) {
        // A debt in weight has its instalments in PesoMovimento and NULL in vlMovimento, so
        // p.divida must be loaded before this loop.
        const TvdField v = m.FieldByName(p.divida == 1 ? QStringLiteral("PesoMovimento") : QStringLiteral("vlMovimento"));
        p.parcelas << TParcela{m.FieldByName(QStringLiteral("dtMovimento")).AsDate(), v.IsNull() ? 0 : qAbs(v.AsFloat())};
    }
    // The count follows the movements actually found and replaces the one read from the plan row.
    p.nuParcelas = static_cast<int>(p.parcelas.size());
    return true;
}

// Writes the down payment, the instalments and then the plan row. In operation 'A' with a note,
// the old rows go first. The instalments come from p.parcelas as given; they are not recalculated
// from the terms here.
void GravaParcelas(TvdConnection& conexao, const TPlanoParcelas& p) {
    const TPresetsParcelas& d = p.documento;
    // Type 'E' is stored positive and any other type negative, so an instalment of 250 becomes 250
    // or -250.
    const double fator = d.tipoMovimento == QLatin1Char('E') ? 1 : -1;
    const QString conta = TmrCustomSQL::CodigoOuNulo(d.conta), entidade = TmrCustomSQL::CodigoOuNulo(d.entidade);
    const QString obs = p.obs.trimmed().isEmpty() ? kNulo : mrSQLFirebird.getFormatedString(p.obs);
    const QString nota = TmrCustomSQL::CodigoOuNulo(d.nota);
    const QString lote = TmrCustomSQL::CodigoOuNulo(d.lote);
    const QString empresa = TmrCustomSQL::CodigoSQL(vdAplicacao.GetEmpresa());
    const QString vlEntrada = p.vlEntrada > 0 ? mrSQLFirebird.getFormatedFloat(p.vlEntrada * fator) : kNulo;
    const QString dtEntrada = dataOuNulo(p.dtEntrada);
    const bool peso = p.divida == 1;

    TvdQuery q(&conexao);
    // The deletion goes by note alone, so it also removes the down payment, which has no plan
    // code. Without it, saving an altered note would duplicate its movements. It precedes the
    // search for new codes, which therefore sees only the rows that remain.
    if (d.operacao == QLatin1Char('A') && nota != kNulo) {
        mrSQLFirebird.SQLDelete(q, kMov, {{QStringLiteral("cdNota"), nota}});
        mrSQLFirebird.SQLDelete(q, kPlano, {{QStringLiteral("cdNota"), nota}});
    }
    // The swine variant keeps a plan row only for notes.
    const bool comPlano = !d.suino || nota != kNulo;
    // The plan's code is fixed before the instalments are written because each of them refers to
    // it. Without a plan row they carry NULL.
    const QString plano = comPlano ? QString::number(mrSQLFirebird.GetMaxField(q, kPlano, QStringLiteral("cdMovFinanceiraConfigParcelas")) + 1)
                                   : kNulo;
    // Reads the highest code again at each call, so each row must be inserted before the next code
    // is requested.
    const auto proximo = [&q] {
        return QString::number(mrSQLFirebird.GetMaxField(q, kMov, QStringLiteral("cdMovFinanceira")) + 1);
    };

    // The down payment is written without cdConfigParcelas. That is how CarregaPlanoParcelas keeps
    // it out of the instalment list.
    if (p.vlEntrada > 0) {
        TCamposSQL c{{QStringLiteral("cdMovFinanceira"), proximo()},
                     {QStringLiteral("cdConta"), conta},
                     {QStringLiteral("cdEntidade"), entidade},
                     {QStringLiteral("cdEmpresa"), empresa},
                     {QStringLiteral("vlMovimento"), vlEntrada},
                     {QStringLiteral("PesoMovimento"), kNulo},
                     {QStringLiteral("dtMovimento"), dtEntrada},
                     {QStringLiteral("flSituacao"), QStringLiteral("'F'")},
                     {QStringLiteral("Obs"), obs}};
        if (d.suino) c << TCampoSQL{QStringLiteral("cdLote"), lote};
        c << TCampoSQL{QStringLiteral("cdNota"), nota} << TCampoSQL{QStringLiteral("dtRegistro"), agora()};
        mrSQLFirebird.SQLInsert(q, kMov, c);
    }
    // nuParcelas only decides whether instalments are written; how many there are depends on the
    // list.
    if (p.nuParcelas > 0) {
        for (const TParcela& parcela : p.parcelas) {
            const QString valor = mrSQLFirebird.getFormatedFloat(parcela.valor * fator);
            // With nothing to pay, both the value and the weight are NULL. Otherwise exactly one
            // of them is filled, according to the kind of debt.
            const bool temValor = p.vlAPagar != 0;
            TCamposSQL c{{QStringLiteral("cdMovFinanceira"), proximo()},
                         {QStringLiteral("cdConta"), conta},
                         {QStringLiteral("cdEntidade"), entidade},
                         {QStringLiteral("cdEmpresa"), empresa},
                         {QStringLiteral("vlMovimento"), temValor && !peso ? valor : kNulo},
                         {QStringLiteral("PesoMovimento"), temValor && peso ? valor : kNulo},
                         {QStringLiteral("dtMovimento"), dataOuNulo(parcela.data)},
                         {QStringLiteral("flSituacao"), QStringLiteral("'A'")},
                         {QStringLiteral("Obs"), obs},
                         {QStringLiteral("cdNota"), nota},
                         {QStringLiteral("dtRegistro"), agora()},
                         {QStringLiteral("cdConfigParcelas"), plano}};
            if (d.suino) c << TCampoSQL{QStringLiteral("cdLote"), lote};
            mrSQLFirebird.SQLInsert(q, kMov, c);
        }
    }
    if (!comPlano) return;
    // nuDias is kept only when the form is every N days, and vlAPagar only when positive. The down
    // payment reuses the signed literal of its movement, or NULL when there is none.
    mrSQLFirebird.SQLInsert(
        q, kPlano,
        {{QStringLiteral("cdMovFinanceiraConfigParcelas"), plano},
         {QStringLiteral("cdConta"), conta},
         {QStringLiteral("dtEntrada"), dtEntrada},
         {QStringLiteral("vlEntrada"), vlEntrada},
         {QStringLiteral("flPagamentoEmValorPeso"), QString::number(peso ? 1 : 0)},
         {QStringLiteral("vlAPagar"), p.vlAPagar > 0 ? mrSQLFirebird.getFormatedFloat(p.vlAPagar) : kNulo},
         {QStringLiteral("nuParcelas"), QString::number(qMax(0, p.nuParcelas))},
         {QStringLiteral("dtPrimeiraParcela"), dataOuNulo(p.dtPrimeiraParcela)},
         {QStringLiteral("flDemaisParcelas"), QString::number(p.formaDemais)},
         {QStringLiteral("nuDias"),
          p.nuDias > 0 && p.formaDemais == FormaParcelas::ACadaNDias ? QString::number(p.nuDias) : kNulo},
         {QStringLiteral("Obs"), obs},
         {QStringLiteral("cdNota"), nota}});
}
