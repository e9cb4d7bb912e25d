/*
 * Turns a grid filter's period into the values of its table row and back. A saved row is read
 * through AbreFiltroUsuario, PeriodoDoFiltro picks its mode, ValidaPeriodoFiltro checks what the
 * dialog holds, and GravaPeriodoFiltro writes it. The mode decides which values count: the
 * *Gravados and *Gravada functions blank those of the other modes, so a save clears what an
 * earlier mode left in the row.
 */
#include "ui/forms/FiltroPeriodoData.h"

#include "core/db/EscopoTransacao.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/vdCustomSQL.h"
#include "core/util/Excecoes.h"
#include "core/util/Validacao.h"

namespace {

// Day zero of the TDateTime calendar, 30/12/1899, counts as no date, as does an invalid QDate.
bool dataDada(const QDate& d) { return d.isValid() && d > QDate(1899, 12, 30); }

// A count as typed ("15", "1.000"); 0 when blank or no number.
qint64 contagem(const QString& texto) {
    // The dots are taken as thousands separators, so "1.000" gives 1000; text that is no number
    // gives 0, which the validation refuses.
    QString t = texto.trimmed();
    t.remove(QLatin1Char('.'));
    return t.toLongLong();
}

// The code goes through a number before it becomes SQL text: " 007 " gives 7, while an empty or
// non-numeric code throws EvdErro.
QString codigo(const QString& c) {
    bool ok = false;
    const qint64 n = c.trimmed().toLongLong(&ok);
    if (!ok) throw EvdErro(QStringLiteral("Código inválido: \"%1\".").arg(c));
    return QString::number(n);
}

QString dataOuNulo(const QDate& d) { return dataDada(d) ? vdCustomSQL.getFormatedDate(d) : QStringLiteral("NULL"); }

}  // namespace

TFiltroPeriodo PeriodoDoFiltro(const QString& dias, const QDate& inicial, const QDate& final) {
    TFiltroPeriodo p;
    const QString d = dias.trimmed();
    // Days take precedence over dates when a row holds both. diasDepois and comDiasDepois are not
    // filled here and keep their defaults.
    if (!d.isEmpty() && d != QLatin1String("0")) {
        p.modo = TModoPeriodo::UltimosDias;
        p.dias = d;
        return p;
    }
    if (!dataDada(inicial) && !dataDada(final)) return p;
    p.modo = TModoPeriodo::PeriodoData;
    if (dataDada(inicial)) p.inicial = inicial;
    if (dataDada(final)) p.final = final;
    return p;
}

TRecusaFiltro ValidaPeriodoFiltro(const TFiltroPeriodo& p) {
    // Where the dialog offers days forward, a positive count there is enough: blank days back with
    // 10 forward passes.
    if (p.modo == TModoPeriodo::UltimosDias && contagem(p.dias) <= 0 && (!p.comDiasDepois || contagem(p.diasDepois) <= 0))
        return {MsgFiltroDias, {}, QStringLiteral("Dias")};
    if (p.modo == TModoPeriodo::PeriodoData) {
        if (!dataDada(p.inicial) && !dataDada(p.final)) return {MsgFiltroPeriodo, {}, QStringLiteral("dtInicial")};
        // The order is compared when both dates are given; a window with one open end passes.
        if (dataDada(p.inicial) && dataDada(p.final) && PeriodoInvertido(p.inicial, p.final))
            return {MsgFiltroDataInvertida, {QStringLiteral("inicial"), QStringLiteral("final")}, QStringLiteral("dtInicial")};
    }
    return {};
}

QString DiasGravados(const TFiltroPeriodo& p) {
    return p.modo == TModoPeriodo::UltimosDias && !p.dias.trimmed().isEmpty() ? QString::number(contagem(p.dias)) : QString();
}

QString DiasDepoisGravados(const TFiltroPeriodo& p) {
    return p.modo == TModoPeriodo::UltimosDias && !p.diasDepois.trimmed().isEmpty() ? QString::number(contagem(p.diasDepois))
                                                                                      : QString();
}

QDate InicialGravada(const TFiltroPeriodo& p) {
    return p.modo == TModoPeriodo::PeriodoData && dataDada(p.inicial) ? p.inicial : QDate();
}

QDate FinalGravada(const TFiltroPeriodo& p) { return p.modo == TModoPeriodo::PeriodoData && dataDada(p.final) ? p.final : QDate(); }

void AbreFiltroUsuario(TvdQuery& query, const QString& tabela, const QString& cdEmpresa, const QString& cdUsuario) {
    query.Close();
    query.SQL().clear();
    query.SQL() << QStringLiteral("SELECT * FROM ") + ExigeIdentificadorSQL(tabela)
                << QStringLiteral("WHERE cdEmpresa = ") + codigo(cdEmpresa) << QStringLiteral("AND cdUsuario = ") + codigo(cdUsuario);
    query.Open();
}

// Does not validate, so ValidaPeriodoFiltro has to run first: "abc" as days would be stored as 0.
// Days forward are not written here.
void GravaPeriodoFiltro(TvdConnection& conexao, const QString& tabela, const QString& cdEmpresa, const QString& cdUsuario,
                        const TFiltroPeriodo& p) {
    TEscopoTransacao transacao(conexao);
    TvdQuery q(&conexao);
    const QString dias = DiasGravados(p);
    // A value that does not belong to the mode is set to NULL instead of being left out of the
    // update, so the old one does not remain.
    vdCustomSQL.SQLUpdate(q, ExigeIdentificadorSQL(tabela),
                          {{QStringLiteral("dtInicial"), dataOuNulo(InicialGravada(p))},
                           {QStringLiteral("dtFinal"), dataOuNulo(FinalGravada(p))},
                           {QStringLiteral("dias"), dias.isEmpty() ? QStringLiteral("NULL") : TextoSQL(dias)}},
                          {{QStringLiteral("cdUsuario"), codigo(cdUsuario)}, {QStringLiteral("cdEmpresa"), codigo(cdEmpresa)}});
    transacao.Commit();
}
