// The exit of a sow or boar by discard (or sale) and the automatic reproductive loss a
// discard of a gestating sow for a loss cause implies, with its undoing.
#include "data/herd/mrCustomSQL.h"

#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "data/herd/LiteraisRebanho.h"

#include <QDateTime>

using namespace LiteraisRebanho;

namespace {

// Goes into value lists unquoted, as the SQL keyword, and also marks "no covering" and "no loss"
// in the local strings below.
const QString kNULL = QStringLiteral("NULL");

// An SQL NULL and a blank field both come back as an empty string, which lets GravaVendaDescarte
// compare an old and a new cause as plain text.
QString campoTexto(TvdQuery& q, const char* campo) {
    const TvdField f = q.FieldByName(QLatin1String(campo));
    return f.IsNull() ? QString() : f.AsString().trimmed();
}

}  // namespace

// Mode 'I' adds the occurrence and changes the sow's state; mode 'A' rewrites just type, sow, date
// and note, so the covering, the farm, the automatic flag and the sow's state stay as they were.
// Another mode writes nothing.
void TmrCustomSQL::InsereOcorrenciaMatriz(TvdQuery& query, const TOcorrenciaMatriz& o) {
    const QString tipo = QString::number(o.cdTipoOcorrencia);
    const QString data = DataInformada(o.dtOcorrencia) ? getFormatedDate(o.dtOcorrencia) : kNULL;
    if (o.modo == QLatin1Char('I')) {
        SQLInsert(query, QStringLiteral("emrOcorrencia"),
                  {{QStringLiteral("cdOcorrencia"), CodigoSQL(o.cdOcorrencia)},
                   {QStringLiteral("cdEmpresa"), CodigoSQL(o.cdEmpresa)},
                   {QStringLiteral("cdTipoOcorrencia"), tipo},
                   {QStringLiteral("cdMatriz"), CodigoSQL(o.cdMatriz)},
                   {QStringLiteral("dtRegistro"), getFormatedDateTime(QDateTime::currentDateTime())},
                   {QStringLiteral("dtOcorrencia"), data},
                   {QStringLiteral("flAnimal"), QStringLiteral("'M'")},
                   {QStringLiteral("cdCobertura"), CodigoOuNulo(o.cdCobertura)},
                   {QStringLiteral("Obs"), TextoOuNulo(*this, o.Obs)},
                   {QStringLiteral("flGeradoAutomatico"), o.automatico ? QStringLiteral("'S'") : QStringLiteral("'N'")}});
        // An inserted occurrence leaves the sow in state 'V' whatever its type.
        // DesfazPerdaReprodutiva sets 'G' again when the occurrence is removed.
        SQLUpdate(query, QStringLiteral("emrMatriz"), {{QStringLiteral("flEstadoReprodutivo"), QStringLiteral("'V'")}},
                  {{QStringLiteral("cdMatriz"), CodigoSQL(o.cdMatriz)}});
    } else if (o.modo == QLatin1Char('A')) {
        SQLUpdate(query, QStringLiteral("emrOcorrencia"),
                  {{QStringLiteral("cdTipoOcorrencia"), tipo},
                   {QStringLiteral("cdMatriz"), CodigoSQL(o.cdMatriz)},
                   {QStringLiteral("dtOcorrencia"), data},
                   {QStringLiteral("Obs"), TextoOuNulo(*this, o.Obs)}},
                  {{QStringLiteral("cdOcorrencia"), CodigoSQL(o.cdOcorrencia)}});
    }
}

// Returns the new occurrence's code, or the word NULL when the cause implies no loss, so the
// caller can put the result straight into cdPerdaReprodRelacionada. The query is reused here, so
// the caller must have copied out what it still needs from an earlier result.
QString TmrCustomSQL::GravaPerdaReprodutivaAutomatica(TvdQuery& query, const QString& cdCobertura, const QString& cdCausa,
                                                      const QString& cdMatriz, const QString& cdEmpresa, const QDate& data) {
    const int tipo = TipoPerdaDaCausa(cdCausa);
    if (tipo == 0) return kNULL;
    TOcorrenciaMatriz o;
    o.modo = QLatin1Char('I');
    o.cdTipoOcorrencia = tipo;
    // The new code is the highest one stored plus one: with 41 as the highest, the loss gets 42.
    o.cdOcorrencia = QString::number(GetMaxField(query, QStringLiteral("emrOcorrencia"), QStringLiteral("cdOcorrencia")) + 1);
    o.cdEmpresa = cdEmpresa;
    o.cdMatriz = cdMatriz;
    o.cdCobertura = cdCobertura;
    o.dtOcorrencia = data;
    o.automatico = true;
    InsereOcorrenciaMatriz(query, o);
    return o.cdOcorrencia;
}

// Takes back what GravaPerdaReprodutivaAutomatica wrote: the row and the sow's state. With no code
// given it returns at once and leaves the state alone, so a discard that never had a loss can be
// passed in too.
void TmrCustomSQL::DesfazPerdaReprodutiva(TvdQuery& query, const QString& cdOcorrencia, const QString& cdMatriz) {
    if (!CodigoInformado(cdOcorrencia)) return;
    const QString perda = CodigoSQL(cdOcorrencia);
    // The links to the loss are cleared before its row is deleted; in the other order occurrences
    // would for a moment point at a row that is gone.
    ExecutaTexto(query, {QStringLiteral("UPDATE emrOcorrencia SET cdPerdaReprodRelacionada = NULL"),
                         QStringLiteral("WHERE cdPerdaReprodRelacionada = ") + perda});
    SQLDelete(query, QStringLiteral("emrOcorrencia"), {{QStringLiteral("cdOcorrencia"), perda}});
    // 'G' is the right state to return to, because a discard gets a covering, and with it a loss,
    // just when the sow was in state 'G' at insertion.
    SQLUpdate(query, QStringLiteral("emrMatriz"), {{QStringLiteral("flEstadoReprodutivo"), QStringLiteral("'G'")}},
              {{QStringLiteral("cdMatriz"), CodigoSQL(cdMatriz)}});
}

// The loss is handled first, because the discard row stores its code; then come the discard, the
// animal's own row and the sale. A mode other than 'I' or 'A' returns before anything is written.
void TmrCustomSQL::GravaVendaDescarte(TvdQuery& query, const TDescarte& d) {
    const bool matriz = d.flAnimal == QLatin1Char('M');
    const QString animal = CodigoOuNulo(d.cdAnimal);
    const QString ocorrencia = CodigoSQL(d.cdOcorrencia);
    const QString empresa = CodigoSQL(vdAplicacao.GetEmpresa());
    const QString data = DataInformada(d.data) ? getFormatedDate(d.data) : kNULL;
    // A cause of -1 means none was given and is stored as NULL.
    const QString causa = d.cdCausa == -1 ? kNULL : QString::number(d.cdCausa);
    // One of the two columns gets the animal and the other NULL. Both are written on an edit as
    // well, so changing the kind of animal clears the column that no longer applies.
    const QString cdMatriz = matriz ? animal : kNULL, cdReprodutor = matriz ? kNULL : animal;
    const QString flAnimal = getFormatedString(QString(d.flAnimal));
    const QString tabela = matriz ? QStringLiteral("emrMatriz") : QStringLiteral("emrReprodutor");
    const QString chave = matriz ? QStringLiteral("cdMatriz") : QStringLiteral("cdReprodutor");

    if (d.modo == QLatin1Char('I')) {
        QString cobertura = kNULL, perda = kNULL;
        // The order of these tests matters, since they share one query: Seek loads the sow's row,
        // campoTexto reads its state, and the covering lookup then replaces that result with the
        // row holding Codigo. The state must also be read before the loss is recorded, as that
        // changes it to 'V'.
        if (matriz && CodigoInformado(animal) &&
            Seek(query, QStringLiteral("emrMatriz"), {}, {QStringLiteral("flEstadoReprodutivo"), QStringLiteral("nuCiclos")},
                 {QStringLiteral("cdMatriz")}, {animal}) &&
            campoTexto(query, "flEstadoReprodutivo") == QLatin1String("G") &&
            RetornaUltimaCoberturaMatriz(query, animal, QDate())) {
            // The covering's code is copied out before the next call reuses the query.
            cobertura = QString::number(query.FieldByName(QStringLiteral("Codigo")).AsInteger());
            perda = GravaPerdaReprodutivaAutomatica(query, cobertura, causa, animal, vdAplicacao.GetEmpresa(), d.data);
        }
        // The covering is stored even when the cause implies no loss. A later edit to a cause that
        // does imply one takes the covering from here, since the sow's state is not looked at
        // again.
        SQLInsert(query, QStringLiteral("emrOcorrencia"),
                  {{QStringLiteral("cdOcorrencia"), ocorrencia},
                   {QStringLiteral("cdEmpresa"), empresa},
                   {QStringLiteral("cdTipoOcorrencia"), QString::number(TipoOcorrencia::Descarte)},
                   {QStringLiteral("cdMatriz"), cdMatriz},
                   {QStringLiteral("cdReprodutor"), cdReprodutor},
                   {QStringLiteral("dtRegistro"), getFormatedDateTime(QDateTime::currentDateTime())},
                   {QStringLiteral("dtOcorrencia"), data},
                   {QStringLiteral("flAnimal"), flAnimal},
                   {QStringLiteral("cdCobertura"), cobertura},
                   {QStringLiteral("cdCausa"), causa},
                   {QStringLiteral("flGeradoAutomatico"), d.automatico ? QStringLiteral("'S'") : QStringLiteral("'N'")},
                   {QStringLiteral("cdPerdaReprodRelacionada"), perda}});
    } else if (d.modo == QLatin1Char('A')) {
        // The update below always writes this link, so it ends up NULL unless one of the branches
        // keeps the old loss or records a new one.
        QString perda = kNULL;
        if (matriz) {
            Seek(query, QStringLiteral("emrOcorrencia"), {},
                 {QStringLiteral("cdCobertura"), QStringLiteral("cdCausa"), QStringLiteral("cdPerdaReprodRelacionada")},
                 {QStringLiteral("cdOcorrencia")}, {ocorrencia});
            // When the occurrence is not found, covering, cause and loss count as empty. The three
            // values are copied to strings here because the statements that follow reuse the
            // query.
            const bool achou = !query.IsEmpty();
            const QString cobertura = achou ? campoTexto(query, "cdCobertura") : QString();
            const QString causaAnterior = achou ? campoTexto(query, "cdCausa") : QString();
            const QString perdaAnterior = achou ? campoTexto(query, "cdPerdaReprodRelacionada") : QString();
            const QString causaNova = d.cdCausa == -1 ? QString() : QString::number(d.cdCausa);
            // Both sides are text, with "no cause" as an empty string: a stored NULL equals a new
            // -1, and a stored 7 equals a new 7.
            if (causaAnterior == causaNova) {
                // only the date may have changed: the loss moves with the discard
                if (CodigoInformado(perdaAnterior)) {
                    // Setting the old code again keeps the link when the discard row is rewritten
                    // below.
                    perda = CodigoSQL(perdaAnterior);
                    SQLUpdate(query, QStringLiteral("emrOcorrencia"), {{QStringLiteral("dtOcorrencia"), data}},
                              {{QStringLiteral("cdOcorrencia"), perda}});
                }
            } else {
                // The old loss is undone before a new one is recorded. Going from one loss cause
                // to another sets the sow to 'G' and then to 'V'; reversed, she would end in 'G'
                // despite having a loss.
                if (TipoPerdaDaCausa(causaAnterior) != 0) DesfazPerdaReprodutiva(query, perdaAnterior, animal);
                // Without a stored covering there is nothing the loss could refer to, so none is
                // recorded whatever the new cause.
                if (TipoPerdaDaCausa(causaNova) != 0 && CodigoInformado(cobertura))
                    perda = GravaPerdaReprodutivaAutomatica(query, cobertura, causaNova, animal, vdAplicacao.GetEmpresa(), d.data);
            }
        }
        // Runs after the loss has been settled, because undoing it clears this row's link and the
        // value written here must be the final one.
        SQLUpdate(query, QStringLiteral("emrOcorrencia"),
                  {{QStringLiteral("cdTipoOcorrencia"), QString::number(TipoOcorrencia::Descarte)},
                   {QStringLiteral("cdMatriz"), cdMatriz},
                   {QStringLiteral("cdReprodutor"), cdReprodutor},
                   {QStringLiteral("dtOcorrencia"), data},
                   {QStringLiteral("flAnimal"), flAnimal},
                   {QStringLiteral("cdCausa"), causa},
                   {QStringLiteral("cdPerdaReprodRelacionada"), perda}},
                  {{QStringLiteral("cdOcorrencia"), ocorrencia}});
    } else {
        return;
    }

    if (!CodigoInformado(animal)) return;
    // Just the insertion marks the animal as out with 'D'. An edit moves the exit date and leaves
    // flSituacao as it finds it.
    if (d.modo == QLatin1Char('I'))
        SQLUpdate(query, tabela, {{QStringLiteral("flSituacao"), QStringLiteral("'D'")}, {QStringLiteral("dtSaida"), data}},
                  {{chave, animal}});
    else
        SQLUpdate(query, tabela, {{QStringLiteral("dtSaida"), data}}, {{chave, animal}});
    // The animal's sale rows of type 'N' follow the discard's cause, including back to NULL when
    // the cause is removed.
    SQLUpdate(query, QStringLiteral("emrVenda"), {{QStringLiteral("cdCausa"), causa}},
              {{chave, animal}, {QStringLiteral("flTipo"), QStringLiteral("'N'")}});
}
