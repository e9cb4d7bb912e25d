/*
 * Decides which animal kinds a cause can be given on a farm, checks a filled-in cause and writes
 * it together with its occurrence types. AnimaisCausa turns the farm's settings into visibility
 * flags and a preset, while ValidaCausa looks only at the ticks and needs no database. GravaCausa
 * does not call ValidaCausa, so the caller has to check first. The ticks for discard, death and
 * declassification become rows of emrCausaOcorrencia, which GravaCausa replaces on each save and
 * OcorrenciasCausa reads back.
 */
#include "registrations/CadCausa.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/listas/LiteraisLista.h"
#include "core/sql/vdCustomSQL.h"
#include "core/text/MensagensMr.h"
#include "core/util/Excecoes.h"

namespace {
// Returns a quoted literal, ready to stand as a value in the SQL field lists.
QString sn(bool v) { return TextoSQL(v ? QStringLiteral("S") : QStringLiteral("N")); }
}  // namespace

TAnimaisCausa AnimaisCausa(const TGlobaisGranja& g) {
    TAnimaisCausa a;
    a.reproducao = g.Tem(g.flReproducao);
    a.maternidade = g.Tem(g.flMaternidade);
    a.crescimento = g.Tem(g.flPreCreche) || g.Tem(g.flCreche) || g.Tem(g.flRecria);
    a.terminacao = g.Tem(g.flTerminacao);
    const QString sps = g.flSPS.trimmed();
    // The kind is not asked when the farm lacks the other phases tested here: 'T' with neither
    // flRecria nor flCreche hides the group and presets 'T', while 'T' with flCreche keeps it
    // visible.
    if ((sps == QLatin1String("H") && !g.Tem(g.flPreCreche)) ||
        (sps == QLatin1String("T") && !g.Tem(g.flRecria) && !g.Tem(g.flCreche))) {
        a.grupoAnimaisVisivel = false;
        a.presetAnimal = sps == QLatin1String("T") ? QLatin1Char('T') : QLatin1Char('H');
    }
    // Reached also when the group stayed visible, so 'H' and 'T' farms have a preset either way;
    // the isNull test keeps one already chosen above.
    if (sps == QLatin1String("H") || sps == QLatin1String("T")) {
        a.descarteVisivel = false;
        if (a.presetAnimal.isNull()) a.presetAnimal = sps == QLatin1String("T") ? QLatin1Char('T') : QLatin1Char('H');
    }
    if (sps == QLatin1String("I")) {
        a.integradora = true;
        a.grupoAnimaisVisivel = false;
        a.presetAnimal = QLatin1Char('R');
    }
    return a;
}

TRecusaCausa ValidaCausa(const TCausa& c) {
    // The order decides the answer: with neither an occurrence nor an animal ticked, only the
    // occurrences are reported.
    if (!c.TemOcorrencia()) return {msg_eCausaSemOcorrencia, TCampoCausa::Ocorrencias};
    if (!c.TemAnimal()) return {msg_eCausaSemAnimal, TCampoCausa::Animais};
    return {};
}

void GravaCausa(TvdConnection& conexao, QChar operacao, const QString& cdCausa, const TCausa& c) {
    const QString cd = ListaSQL::Codigo(cdCausa);
    const QString nome = c.nmCausa.trimmed();
    // These fields serve both insert and update, so the key is kept out and added by each branch.
    // The reproductive answer is masked here: problemaReprodutivo ticked with matriz but without
    // descarte is stored as 'N'.
    const TCamposSQL campos{{QStringLiteral("nmCausa"), nome.isEmpty() ? QStringLiteral("NULL") : TextoSQL(nome)},
                            {QStringLiteral("flDescarteProblemaReprodutivo"), sn(c.PerguntaProblemaReprodutivo() && c.problemaReprodutivo)},
                            {QStringLiteral("flMarra"), sn(c.marra)},
                            {QStringLiteral("flMatriz"), sn(c.matriz)},
                            {QStringLiteral("flReprodutor"), sn(c.reprodutor)},
                            {QStringLiteral("flLeitaoLactante"), sn(c.leitaoLactante)},
                            {QStringLiteral("flLeitao"), sn(c.leitao)},
                            {QStringLiteral("flTerminado"), sn(c.terminado)},
                            {QStringLiteral("flSituacao"), TextoSQL(c.inativa ? QStringLiteral("I") : QStringLiteral("A"))}};
    TvdQuery q(&conexao);
    if (operacao == QLatin1Char('I'))
        vdCustomSQL.SQLInsert(q, QStringLiteral("emrCausa"), TCamposSQL{{QStringLiteral("cdCausa"), cd}} + campos);
    else if (operacao == QLatin1Char('A'))
        vdCustomSQL.SQLUpdate(q, QStringLiteral("emrCausa"), campos, {{QStringLiteral("cdCausa"), cd}});
    else
        return;
    // Clearing first means an unticked type loses its row on a rewrite. An unknown operation has
    // already returned, so it cannot wipe the rows.
    ExcluiOcorrenciasCausa(conexao, cd);
    // Rows get their keys in this order and OcorrenciasCausa sorts by key, so a cause with all
    // three ticked reads back as 2, 1, 6.
    const QList<QPair<bool, int>> tipos{{c.descarte, OcorrenciaCausa::Descarte},
                                        {c.morte, OcorrenciaCausa::Morte},
                                        {c.desclassificacao, OcorrenciaCausa::Desclassificacao}};
    for (const auto& [marcada, tipo] : tipos) {
        if (!marcada) continue;
        // The key from the table's generator: two users saving at once never draw the same one.
        const qint64 chave = vdCustomSQL.GetMaxField(q, QStringLiteral("emrCausaOcorrencia"), QStringLiteral("cdCausaOcorrencia")) + 1;
        vdCustomSQL.SQLInsert(q, QStringLiteral("emrCausaOcorrencia"),
                              {{QStringLiteral("cdCausaOcorrencia"), QString::number(chave)},
                               {QStringLiteral("cdCausa"), cd},
                               {QStringLiteral("cdTipoOcorrencia"), QString::number(tipo)}});
    }
}

void ExcluiOcorrenciasCausa(TvdConnection& conexao, const QString& cdCausa) {
    TvdQuery q(&conexao);
    vdCustomSQL.SQLDelete(q, QStringLiteral("emrCausaOcorrencia"), TCamposSQL{{QStringLiteral("cdCausa"), ListaSQL::Codigo(cdCausa)}});
}

// Returns the raw type codes, to be matched against the OcorrenciaCausa constants; a cause without
// rows gives an empty list.
QList<int> OcorrenciasCausa(TvdConnection& conexao, const QString& cdCausa) {
    TvdQuery q(&conexao);
    q.SQL() << QStringLiteral("SELECT cdTipoOcorrencia FROM emrCausaOcorrencia WHERE cdCausa = ") + ListaSQL::Codigo(cdCausa) +
                   QStringLiteral(" ORDER BY cdCausaOcorrencia");
    q.Open();
    QList<int> r;
    for (q.First(); !q.Eof(); q.Next()) r << int(q.Fields(0).AsInteger());
    return r;
}

QStringList IntegridadeCausa() {
    return {QStringLiteral("emrOcorrencia;cdCausa;cdCausa;Ocorrência"), QStringLiteral("emrMovAnimais;cdCausa;cdCausa;Morte de Leitões")};
}
