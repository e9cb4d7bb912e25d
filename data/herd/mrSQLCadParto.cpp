// The farrowing form's alteration and exclusion: what changes with the number born alive
// (the birth movement, the automatic weaning), the weight classes, and the way back to a
// gestating sow when a farrowing is removed. Everything runs in the caller's transaction.
#include "data/herd/mrCustomSQL.h"

#include "core/db/vdQuery.h"
#include "core/text/MensagensVd.h"
#include "core/util/Excecoes.h"
#include "data/herd/LiteraisRebanho.h"

using namespace LiteraisRebanho;

namespace {
// A negative count is stored as 0, never as NULL.
QString contagem(int n) { return QString::number(n > 0 ? n : 0); }
// Keeps "not informed" apart from zero: an empty optional becomes NULL, while 0 is written as 0.
QString opcional(const std::optional<int>& n) { return n ? QString::number(*n) : QStringLiteral("NULL"); }
}  // namespace

// A farrowing without live piglets closes with a weaning dated the farrowing itself. The company,
// sow, covering and cycle copied here are the ones AlteraParto later uses to find this row when
// the date changes.
void TmrCustomSQL::InsereDesmameAutomaticoParto(TvdQuery& query, const TParto& p) {
    TDesmame d;
    d.cdDesmame = QString::number(GetMaxField(query, QStringLiteral("emrDesmame"), QStringLiteral("cdDesmame")) + 1);
    d.cdEmpresa = p.cdEmpresa;
    d.cdMatriz = p.cdMatriz;
    d.cdCobertura = p.cdCobertura;
    d.Ciclo = p.ciclo;
    d.dtDesmame = p.dtInicioParto;
    d.marcaOrigem = p.marcaOrigem;
    SQLInsert(query, QStringLiteral("emrDesmame"), CamposDesmame(d, QStringLiteral("NULL"), true));
}

// Compares the live births now (p.nuVivo) with those before (a.vivosAntes) and keeps the records
// in step: piglets before and now update the movement, piglets only now create one and drop the
// automatic weaning, piglets only before do the reverse, and none at either time just redates the
// weaning. The farrowing row is written after the movement is settled.
bool TmrCustomSQL::AlteraParto(TvdQuery& query, const TParto& p, const TAlteracaoParto& a, const TPerguntasMaternidade& perguntas) {
    const QString parto = CodigoSQL(p.cdParto);
    // Holds the movement key as SQL text. The branches below may replace it, and whatever it holds
    // at the end is written to emrParto.cdMovAnimais.
    QString movimento = a.cdMovAnimais.trimmed().isEmpty() ? QStringLiteral("NULL") : CodigoSQL(a.cdMovAnimais);
    const QString inicio = getFormatedDate(p.dtInicioParto);
    const QString leitegada = PositivoOuNulo(*this, p.pesoLeitegada);
    // The existing movement is corrected in place only if there is one. A litter that had live
    // piglets but no linked movement falls through to the next branch, which creates it.
    if (p.nuVivo > 0 && a.vivosAntes > 0 && movimento != QLatin1String("NULL")) {
        SQLUpdate(query, QStringLiteral("emrMovAnimais"),
                  {{QStringLiteral("dtMovimentacao"), inicio},
                   {QStringLiteral("Peso"), leitegada},
                   {QStringLiteral("qtAnimais"), QString::number(p.nuVivo)}},
                  {{QStringLiteral("cdMovAnimais"), movimento}});
    } else if (p.nuVivo > 0) {
        // the litter now has piglets: they enter the farrowing unit and the sow is no longer weaned
        TMovimentoAnimais mov;
        mov.dtMovimentacao = p.dtInicioParto;
        mov.cdFase = QString::number(Fase::Maternidade);
        mov.qtAnimais = p.nuVivo;
        // Without a positive litter weight, mov.Peso keeps its initial value.
        if (p.pesoLeitegada > 0) mov.Peso = p.pesoLeitegada;
        mov.flTipo = QString(QLatin1Char(TipoMovimento::Nascidos));
        // Ties the movement to the farrowing, while the key returned below ties the farrowing to
        // the movement through the final update.
        mov.cdRelacionado = parto;
        movimento = QString::number(InsereMovimentoAnimais(query, mov));
        // The automatic weaning is found through the covering, so a farrowing without one has
        // nothing to remove.
        if (!p.cdCobertura.trimmed().isEmpty()) ExcluiDesmameAutomatico(query, p.cdCobertura);
    } else if (a.vivosAntes > 0) {
        // no piglet left from this farrowing: the movement goes, the automatic weaning comes back
        SQLUpdate(query, QStringLiteral("emrParto"), {{QStringLiteral("cdMovAnimais"), QStringLiteral("NULL")}},
                  {{QStringLiteral("cdParto"), parto}});
        // The farrowing's reference was cleared just above, so the movement can be deleted without
        // emrParto still pointing at it.
        if (movimento != QLatin1String("NULL"))
            SQLDelete(query, QStringLiteral("emrMovAnimais"), {{QStringLiteral("cdMovAnimais"), movimento}});
        // Without this reset the final update would write the key of the deleted movement back
        // into the farrowing.
        movimento = QStringLiteral("NULL");
        InsereDesmameAutomaticoParto(query, p);
    }
    // Litter weight divided by the live births: 15 for 10 piglets gives 1.5. With no live piglet
    // the whole weight is stored, which also avoids dividing by zero, and without a weight the
    // average is NULL.
    const QString pesoMedio =
        p.pesoLeitegada > 0 ? getFormatedFloat(p.nuVivo > 0 ? p.pesoLeitegada / p.nuVivo : p.pesoLeitegada) : QStringLiteral("NULL");
    // If no end date is informed, the farrowing ends on the day it began. The movement key written
    // here comes from whichever branch ran above.
    SQLUpdate(query, QStringLiteral("emrParto"),
              {{QStringLiteral("cdFuncionario"), CodigoOuNulo(p.cdFuncionario)},
               {QStringLiteral("cdSala"), CodigoOuNulo(p.cdSala)},
               {QStringLiteral("nuBaia"), TextoOuNulo(*this, p.nuBaia)},
               {QStringLiteral("cdTipoParto"), CodigoOuNulo(p.cdTipoParto)},
               {QStringLiteral("cdMatriz"), CodigoSQL(p.cdMatriz)},
               {QStringLiteral("dtInicioParto"), inicio},
               {QStringLiteral("dtFimParto"), DataInformada(p.dtFimParto) ? getFormatedDate(p.dtFimParto) : inicio},
               {QStringLiteral("horaInicioParto"), HoraOuNula(*this, p.horaInicio)},
               {QStringLiteral("horaFimParto"), HoraOuNula(*this, p.horaFim)},
               {QStringLiteral("PesoMatriz"), PositivoOuNulo(*this, p.pesoMatriz)},
               {QStringLiteral("EspessuraToucinhoMatriz"), PositivoOuNulo(*this, p.espessuraToucinho)},
               {QStringLiteral("ScoreCorporal"), opcional(p.scoreCorporal)},
               {QStringLiteral("PesoLeitegada"), leitegada},
               {QStringLiteral("nuMumificado"), contagem(p.nuMumificado)},
               {QStringLiteral("nuNatimorto"), contagem(p.nuNatimorto)},
               {QStringLiteral("nuMortoAoNascer"), contagem(p.nuMortoAoNascer)},
               {QStringLiteral("nuVivo"), contagem(p.nuVivo)},
               {QStringLiteral("Obs"), TextoOuNulo(*this, p.obs)},
               {QStringLiteral("PesoMedioNascimento"), pesoMedio},
               {QStringLiteral("cdMovAnimais"), movimento}},
              {{QStringLiteral("cdParto"), parto}});
    // No live piglets before or now means the weaning already exists and only its date may need to
    // follow the farrowing. The last conditions limit the update to an automatic weaning with no
    // piglets and no movement, so one entered by hand keeps its date. An empty cycle needs IS
    // NULL, because a comparison with = NULL matches no row.
    if (p.nuVivo <= 0 && a.vivosAntes <= 0 && !p.cdCobertura.trimmed().isEmpty()) {
        // the automatic weaning of a farrowing without piglets is dated the farrowing
        ExecutaTexto(query, {QStringLiteral("UPDATE emrDesmame SET dtDesmame = ") + inicio,
                             QStringLiteral("WHERE cdEmpresa = ") + CodigoSQL(p.cdEmpresa),
                             QStringLiteral("AND cdMatriz = ") + CodigoSQL(p.cdMatriz),
                             QStringLiteral("AND cdCobertura = ") + CodigoSQL(p.cdCobertura),
                             p.ciclo.trimmed().isEmpty() ? QStringLiteral("AND Ciclo IS NULL")
                                                         : QStringLiteral("AND Ciclo = ") + CodigoSQL(p.ciclo),
                             QStringLiteral("AND nuDesmamado = 0 AND cdMovAnimais IS NULL AND flGeradoAutomaticamente = 'S'")});
    }
    // Runs last, when the farrowing row, its movement and its weaning hold the new values. Its
    // result becomes the result of the alteration.
    if (a.recalculaNinhada) return AtualizaNascimentoMedioParto(query, p.cdParto, false, false, perguntas);
    return true;
}

// The three classes are written together, so a class left empty overwrites an earlier number with
// NULL.
void TmrCustomSQL::AtualizaClassesPesoParto(TvdQuery& query, const QString& cdParto, const std::optional<int>& abaixo,
                                            const std::optional<int>& entre, const std::optional<int>& acima) {
    SQLUpdate(query, QStringLiteral("emrParto"),
              {{QStringLiteral("nuLeitoesAbaixo"), opcional(abaixo)},
               {QStringLiteral("nuLeitoesEntre"), opcional(entre)},
               {QStringLiteral("nuLeitoesAcima"), opcional(acima)}},
              {{QStringLiteral("cdParto"), CodigoSQL(cdParto)}});
}

// First half of removing a farrowing: refuses it if other records depend on the litter, and
// otherwise returns what ConcluiExclusaoParto needs. It must run while the row still exists, since
// the movement, the live births and the covering are read from it. Nothing is changed here.
TmrCustomSQL::TExclusaoParto TmrCustomSQL::PreparaExclusaoParto(TvdQuery& query, const QString& cdParto) {
    const QString parto = CodigoSQL(cdParto);
    // The LEFT JOIN keeps a farrowing whose covering is missing; its room and pen then come back
    // empty. The three counts cover piglets moved between farrowings, type 'O' movements in phase
    // 2 and weanings not generated automatically.
    AbreTexto(query, {QStringLiteral("SELECT P.cdEmpresa, P.cdMatriz, P.cdCobertura, P.cdMovAnimais, P.nuVivo,"),
                      QStringLiteral("C.cdSala AS cdSalaCobertura, C.nuBaia AS nuBaiaCobertura,"),
                      QStringLiteral("(SELECT COUNT(*) FROM emrMovMaternidade MM WHERE MM.cdPartoOrigem = P.cdParto"),
                      QStringLiteral("   OR MM.cdPartoDestino = P.cdParto) AS Movidos,"),
                      QStringLiteral("(SELECT COUNT(*) FROM emrMovAnimais MV WHERE MV.cdRelacionado = P.cdParto"),
                      QStringLiteral("   AND MV.flTipo = 'O' AND MV.cdFase = 2) AS Mortos,"),
                      QStringLiteral("(SELECT COUNT(*) FROM emrDesmame D WHERE D.cdCobertura = P.cdCobertura"),
                      QStringLiteral("   AND D.flGeradoAutomaticamente <> 'S') AS Desmames"),
                      QStringLiteral("FROM emrParto P LEFT JOIN emrCobertura C ON C.cdCobertura = P.cdCobertura"),
                      QStringLiteral("WHERE P.cdParto = ") + parto});
    TExclusaoParto e;
    e.cdParto = cdParto.trimmed();
    // For an unknown key only cdParto is filled. The empty cdMatriz then makes
    // ConcluiExclusaoParto return at once.
    if (query.IsEmpty()) {
        query.Close();
        return e;
    }
    const auto texto = [&](const char* campo) {
        const TvdField f = query.FieldByName(QString::fromLatin1(campo));
        return f.IsNull() ? QString() : f.AsString().trimmed();
    };
    // piglets of this litter already went somewhere else: those records hold on to it
    const bool vinculado = query.FieldByName(QStringLiteral("Movidos")).AsInteger() > 0 ||
                           query.FieldByName(QStringLiteral("Mortos")).AsInteger() > 0 ||
                           query.FieldByName(QStringLiteral("Desmames")).AsInteger() > 0;
    e.cdEmpresa = texto("cdEmpresa");
    e.cdMatriz = texto("cdMatriz");
    e.cdCobertura = texto("cdCobertura");
    e.cdMovAnimais = texto("cdMovAnimais");
    // Room and pen are taken from the covering, not from the farrowing, because that is where the
    // sow is put back.
    e.cdSala = texto("cdSalaCobertura");
    e.nuBaia = texto("nuBaiaCobertura");
    e.nuVivo = static_cast<int>(query.FieldByName(QStringLiteral("nuVivo")).AsInteger());
    query.Close();
    // A single dependent record is enough to refuse. The query is closed before the throw, so the
    // caller does not get it back open.
    if (vinculado) throw EvdErro(msg_ViolacaoChaveEstrangeira);
    return e;
}

// Second half, meant for after the farrowing row is gone: the sow returns to gestating in the room
// and pen of her covering, and what the farrowing had generated is undone. If the covering had no
// room or pen, those columns become NULL.
void TmrCustomSQL::ConcluiExclusaoParto(TvdQuery& query, const TExclusaoParto& e) {
    if (e.cdMatriz.isEmpty()) return;
    SQLUpdate(query, QStringLiteral("emrMatriz"),
              {{QStringLiteral("flEstadoReprodutivo"), QStringLiteral("'G'")},
               {QStringLiteral("cdSala"), CodigoOuNulo(e.cdSala)},
               {QStringLiteral("nuBaia"), TextoOuNulo(*this, e.nuBaia)}},
              {{QStringLiteral("cdEmpresa"), CodigoSQL(e.cdEmpresa)}, {QStringLiteral("cdMatriz"), CodigoSQL(e.cdMatriz)}});
    // Mirrors AlteraParto: a litter with live piglets left a movement behind, one without left an
    // automatic weaning. AlteraParto clears the farrowing's reference before deleting the
    // movement; here nothing clears it, so the row has to be gone already.
    if (e.nuVivo > 0) {
        if (!e.cdMovAnimais.isEmpty())
            SQLDelete(query, QStringLiteral("emrMovAnimais"), {{QStringLiteral("cdMovAnimais"), CodigoSQL(e.cdMovAnimais)}});
    } else if (!e.cdCobertura.isEmpty()) {
        ExcluiDesmameAutomatico(query, e.cdCobertura);
    }
    // Comes after the weaning has been removed and her state put back, so that it works on the
    // final records.
    AtualizaDesmameRelatorio(query, e.cdMatriz);
}
