// How a sow or boar leaves the herd and comes back: undoing a death or a discard, the
// pre-cull mark, and the skipped heat of a sow.
#include "data/herd/mrCustomSQL.h"

#include "core/db/vdQuery.h"
#include "data/herd/LiteraisRebanho.h"

#include <QDateTime>

using namespace LiteraisRebanho;

namespace {

// The field lists below take finished SQL text: strings and dates pass through the formatting
// helpers first, codes through CodigoSQL. A column to be emptied gets this bare word, without
// quotes.
const QString kNULL = QStringLiteral("NULL");

// Table and key column of one kind of animal, so that a single statement can serve sows and boars
// alike.
struct TAnimal {
    QString tabela, chave;
};
// Only 'M' picks the sow table; any other letter, a null QChar included, falls through to the boar
// table.
TAnimal animalDoTipo(QChar flAnimal) {
    return flAnimal == QLatin1Char('M') ? TAnimal{QStringLiteral("emrMatriz"), QStringLiteral("cdMatriz")}
                                        : TAnimal{QStringLiteral("emrReprodutor"), QStringLiteral("cdReprodutor")};
}

}  // namespace

// Undoes a death in three steps: lookups collect the columns to restore in campos, one UPDATE
// writes them to the animal, and a DELETE removes the financial entry of the occurrence. The same
// query object serves all of them, so what a lookup returns has to be taken out before the next
// one runs.
void TmrCustomSQL::ExcluiMorteMatrizReprodutor(TvdQuery& query, const QString& cdOcorrencia, QChar flAnimal,
                                               const QString& cdAnimal, QChar situacaoAnterior) {
    const bool matriz = flAnimal == QLatin1Char('M');
    const TAnimal a = animalDoTipo(flAnimal);
    const QString animal = CodigoSQL(cdAnimal);
    TCamposSQL campos;
    // Cuts ID1 at its first '@': "A12@7" has it at position 3 and goes back to "A12". An ID1
    // without '@', or an animal that is not found, leaves the column out of the UPDATE.
    if (Seek(query, a.tabela, {}, {QStringLiteral("ID1")}, {a.chave}, {animal})) {
        const QString id = query.FieldByName(QStringLiteral("ID1")).AsString();
        const int arroba = id.indexOf(QLatin1Char('@'));
        if (arroba >= 0) campos.append({QStringLiteral("ID1"), getFormatedString(id.left(arroba))});
    }
    // A null or blank earlier situation is not written, so flSituacao then keeps its present
    // value.
    if (!situacaoAnterior.isNull() && !situacaoAnterior.isSpace())
        campos.append({QStringLiteral("flSituacao"), getFormatedString(QString(situacaoAnterior))});
    // a discarded animal keeps the exit date its discard wrote
    if (!Seek(query, QStringLiteral("emrOcorrencia"), {}, {QStringLiteral("cdOcorrencia")},
              {a.chave, QStringLiteral("cdTipoOcorrencia")}, {animal, QString::number(TipoOcorrencia::Descarte)}))
        campos.append({QStringLiteral("dtSaida"), kNULL});
    // Cleared even when a discard makes dtSaida stay. It also means campos holds at least one
    // column when the UPDATE is built.
    campos.append({QStringLiteral("PesoSaida"), kNULL});
    SQLUpdate(query, a.tabela, campos, {{a.chave, animal}});
    // Sows and boars use different accounts. The DELETE matches on origin and account together, so
    // entries of the same origin code under other accounts stay.
    const QString conta = QString::number(matriz ? ContaVendaMorte::Matriz : ContaVendaMorte::Reprodutor);
    SQLDelete(query, QStringLiteral("evdMovFinanceira"),
              {{QStringLiteral("cdOrigemMovimento"), CodigoSQL(cdOcorrencia)}, {QStringLiteral("cdConta"), conta}});
}

// Gives the earliest sale date of the animal, or a null QDate when it has none.
QDate TmrCustomSQL::RetornaVendaAnimal(TvdQuery& query, QChar flAnimal, const QString& cdAnimal) {
    const TAnimal a = animalDoTipo(flAnimal);
    AbreTexto(query, {QStringLiteral("SELECT MIN(dtVenda) AS dtVenda FROM emrVenda"),
                      QStringLiteral("WHERE flAnimal = ") + getFormatedString(QString(flAnimal)) + QStringLiteral(" AND ") +
                          a.chave + QStringLiteral(" = ") + CodigoSQL(cdAnimal)});
    // MIN without GROUP BY returns one row even when no sale matches, with NULL in it, so the test
    // is on the field and not on the end of the query.
    const TvdField f = query.FieldByName(QStringLiteral("dtVenda"));
    return f.IsNull() ? QDate() : f.AsDate();
}

// Puts the animal back to situation 'A' without an exit date, whatever its situation was. For a
// sow it then has the related reproductive loss undone as well; for a boar
// cdPerdaReprodRelacionada is ignored.
void TmrCustomSQL::ExcluiDescarte(TvdQuery& query, QChar flAnimal, const QString& cdAnimal, const QString& cdPerdaReprodRelacionada) {
    const TAnimal a = animalDoTipo(flAnimal);
    SQLUpdate(query, a.tabela, {{QStringLiteral("flSituacao"), QStringLiteral("'A'")}, {QStringLiteral("dtSaida"), kNULL}},
              {{a.chave, CodigoSQL(cdAnimal)}});
    if (flAnimal == QLatin1Char('M')) DesfazPerdaReprodutiva(query, cdPerdaReprodRelacionada, cdAnimal);
}

// Mode 'I' inserts the occurrence and marks the animal, mode 'A' edits the note and date of an
// existing occurrence, and any other mode writes nothing. In mode 'A' the farm and animal
// arguments have no effect, as the row is found by cdOcorrencia alone.
void TmrCustomSQL::GravaPreDescarte(TvdQuery& query, QChar modo, const QString& cdOcorrencia, const QString& cdEmpresa,
                                    QChar flAnimal, const QString& cdAnimal, const QDate& data, const QString& obs) {
    const bool matriz = flAnimal == QLatin1Char('M');
    const TAnimal a = animalDoTipo(flAnimal);
    const QString dt = DataInformada(data) ? getFormatedDate(data) : kNULL;
    if (modo == QLatin1Char('I')) {
        const QString animal = CodigoSQL(cdAnimal);
        SQLInsert(query, QStringLiteral("emrOcorrencia"),
                  {{QStringLiteral("cdOcorrencia"), CodigoSQL(cdOcorrencia)},
                   {QStringLiteral("cdEmpresa"), CodigoSQL(cdEmpresa)},
                   {QStringLiteral("cdTipoOcorrencia"), QString::number(TipoOcorrencia::PreDescarte)},
                   {QStringLiteral("cdMatriz"), matriz ? animal : kNULL},
                   {QStringLiteral("cdReprodutor"), matriz ? kNULL : animal},
                   {QStringLiteral("dtRegistro"), getFormatedDateTime(QDateTime::currentDateTime())},
                   {QStringLiteral("dtOcorrencia"), dt},
                   {QStringLiteral("flAnimal"), getFormatedString(QString(flAnimal))},
                   {QStringLiteral("cdCobertura"), kNULL},
                   {QStringLiteral("OBS"), getFormatedString(obs)}});
        // The mark is set on insertion only. Editing the occurrence later does not set it again
        // after DesmarcaPreDescarte has taken it off.
        SQLUpdate(query, a.tabela, {{QStringLiteral("flPreDescarte"), QStringLiteral("'S'")}}, {{a.chave, animal}});
    } else if (modo == QLatin1Char('A')) {
        SQLUpdate(query, QStringLiteral("emrOcorrencia"), {{QStringLiteral("OBS"), getFormatedString(obs)}, {QStringLiteral("dtOcorrencia"), dt}},
                  {{QStringLiteral("cdOcorrencia"), CodigoSQL(cdOcorrencia)}});
    }
}

// Resets the mark on the animal and nothing else; the occurrence written by GravaPreDescarte stays
// in emrOcorrencia.
void TmrCustomSQL::DesmarcaPreDescarte(TvdQuery& query, QChar flAnimal, const QString& cdAnimal) {
    const TAnimal a = animalDoTipo(flAnimal);
    SQLUpdate(query, a.tabela, {{QStringLiteral("flPreDescarte"), QStringLiteral("'N'")}}, {{a.chave, CodigoSQL(cdAnimal)}});
}

// Uses the same 'I' and 'A' modes as GravaPreDescarte, but always for a sow, so flAnimal is fixed
// to 'M'. No column of the sow's own record is changed.
void TmrCustomSQL::GravaSaltaCio(TvdQuery& query, QChar modo, const QString& cdOcorrencia, const QString& cdEmpresa,
                                 const QString& cdMatriz, const QDate& data, const QString& obs) {
    const QString matriz = CodigoOuNulo(cdMatriz);
    const QString dt = DataInformada(data) ? getFormatedDate(data) : kNULL;
    const QString tipo = QString::number(TipoOcorrencia::SaltaCio);
    const QString observacao = TextoOuNulo(*this, obs.trimmed());
    if (modo == QLatin1Char('I')) {
        // The occurrence keeps the sow's cycle count as it stands at insertion. The order of the
        // tests matters, because the field may be read only after Seek has found the sow. A count
        // of 0 is stored as 0, while a missing code, sow or count is stored as NULL.
        QString ciclo = kNULL;
        if (CodigoInformado(cdMatriz) &&
            Seek(query, QStringLiteral("emrMatriz"), {}, {QStringLiteral("nuCiclos")}, {QStringLiteral("cdMatriz")}, {matriz}) &&
            !query.FieldByName(QStringLiteral("nuCiclos")).IsNull())
            ciclo = QString::number(query.FieldByName(QStringLiteral("nuCiclos")).AsInteger());
        SQLInsert(query, QStringLiteral("emrOcorrencia"),
                  {{QStringLiteral("cdOcorrencia"), CodigoSQL(cdOcorrencia)},
                   {QStringLiteral("cdEmpresa"), CodigoSQL(cdEmpresa)},
                   {QStringLiteral("cdTipoOcorrencia"), tipo},
                   {QStringLiteral("cdMatriz"), matriz},
                   {QStringLiteral("dtRegistro"), getFormatedDateTime(QDateTime::currentDateTime())},
                   {QStringLiteral("dtOcorrencia"), dt},
                   {QStringLiteral("flAnimal"), QStringLiteral("'M'")},
                   {QStringLiteral("CioMarra"), ciclo},
                   {QStringLiteral("Obs"), observacao}});
    } else if (modo == QLatin1Char('A')) {
        // An edit can move the occurrence to another date or sow, but leaves dtRegistro and
        // CioMarra as the insertion wrote them.
        SQLUpdate(query, QStringLiteral("emrOcorrencia"),
                  {{QStringLiteral("cdTipoOcorrencia"), tipo},
                   {QStringLiteral("cdMatriz"), matriz},
                   {QStringLiteral("dtOcorrencia"), dt},
                   {QStringLiteral("flAnimal"), QStringLiteral("'M'")},
                   {QStringLiteral("Obs"), observacao}},
                  {{QStringLiteral("cdOcorrencia"), CodigoSQL(cdOcorrencia)}});
    }
}

// Changes the reproductive state alone; 'G' is the value RetornaComposicaoRebanho counts as
// pregnant.
void TmrCustomSQL::VoltaGestante(TvdQuery& query, const QString& cdMatriz) {
    SQLUpdate(query, QStringLiteral("emrMatriz"), {{QStringLiteral("flEstadoReprodutivo"), QStringLiteral("'G'")}},
              {{QStringLiteral("cdMatriz"), CodigoSQL(cdMatriz)}});
}
