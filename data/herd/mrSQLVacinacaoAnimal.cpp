// A vaccine or medicine given to marked sows or boars: the pharmacy's use row and one row
// per animal, the candidates being the work table Vacinacao under one form's in-use key.
#include "data/herd/mrCustomSQL.h"

#include "core/db/TabelasTemp.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "data/herd/LiteraisRebanho.h"

#include <algorithm>

namespace {
// Goes into statements unquoted, as the SQL keyword and not as text.
const QString kNULL = QStringLiteral("NULL");
const QString kSequencia = QStringLiteral("VacinacaoEmUso");
}  // namespace

// Builds the readable list kept on the launch row. Blank ids are dropped and the rest sorted as
// text, so 10 comes before 9. The ids arrive by value, so the caller's list keeps its order and
// its blanks.
QString TmrCustomSQL::MontaListaAnimais(QStringList ids) {
    for (QString& id : ids) id = id.trimmed();
    ids.removeAll(QString());
    std::sort(ids.begin(), ids.end());
    QString lista = ids.join(QStringLiteral(", "));
    // Keeps the result within 255 characters: a list of 300 is cut to 252 plus three dots,
    // possibly in the middle of an id.
    if (lista.size() > 255) lista = lista.left(252) + QStringLiteral("...");
    return lista;
}

// Gives a form its own in-use key, creating the sequence on first use, and returns it with no work
// rows left under it.
QString TmrCustomSQL::TomaChaveVacinacao(TvdQuery& query) {
    // The name is joined into the SELECT as an identifier, not as a quoted value, so it goes
    // through ExigeIdentificadorSQL first.
    const QString sequencia = ExigeIdentificadorSQL(RetornaNomeSequencia(kSequencia));
    if (!ExisteGenerator(query, sequencia)) CriaSequence(query, kSequencia, 0);
    // GEN_ID advances the generator outside transaction control, so two forms asking at once get
    // different numbers and a rollback does not give one back. RDB$DATABASE holds a single row,
    // which makes the SELECT return one value.
    AbreTexto(query, {QStringLiteral("SELECT GEN_ID(") + sequencia + QStringLiteral(", 1) FROM RDB$DATABASE")});
    const QString chave = QString::number(query.Fields(0).AsInteger());
    query.Close();
    LimpaVacinacao(query, chave);  // rows a form that never closed left under the key
    return chave;
}

// Removes the work rows of one key only; the query is closed first because it is reused for the
// delete.
void TmrCustomSQL::LimpaVacinacao(TvdQuery& query, const QString& cdEmUso) {
    query.Close();
    SQLDelete(query, RetornaTabelaTemp(QStringLiteral("Vacinacao")), {{QStringLiteral("cdEmUso"), CodigoSQL(cdEmUso)}});
}

// COUNT yields a row even when nothing is ticked, so the field can be read without an empty check
// and gives 0.
int TmrCustomSQL::ContaMarcadosVacinacao(TvdQuery& query, const QString& cdEmUso) {
    AbreTexto(query, {QStringLiteral("SELECT COUNT(cdAnimal) AS Marcados FROM ") + RetornaTabelaTemp(QStringLiteral("Vacinacao")),
                      QStringLiteral("WHERE flMarcar = 'S' AND cdEmUso = ") + CodigoSQL(cdEmUso)});
    const int n = static_cast<int>(query.Fields(0).AsInteger());
    query.Close();
    return n;
}

// Writes the same 'S' that the count and the detail insert look for; an animal not listed under
// the key changes nothing.
void TmrCustomSQL::MarcaAnimalVacinacao(TvdQuery& query, const QString& cdEmUso, const QString& cdAnimal, bool marcado) {
    query.Close();
    SQLUpdate(query, RetornaTabelaTemp(QStringLiteral("Vacinacao")),
              {{QStringLiteral("flMarcar"), marcado ? QStringLiteral("'S'") : QStringLiteral("'N'")}},
              {{QStringLiteral("cdEmUso"), CodigoSQL(cdEmUso)}, {QStringLiteral("cdAnimal"), CodigoSQL(cdAnimal)}});
}

// Deletes the animal rows and leaves the launch row itself in place.
void TmrCustomSQL::ExcluiAnimaisLancamentoVacina(TvdQuery& query, const QString& cdLancamentoVacina) {
    query.Close();
    SQLDelete(query, QStringLiteral("emrLancamentoVacinaAnimal"), {{QStringLiteral("cdLancamentoVacina"), CodigoSQL(cdLancamentoVacina)}});
}

void TmrCustomSQL::GravaLancamentoVacinaAnimal(TvdQuery& query, QChar modo, const QString& cdLancamentoVacina,
                                               const TLancamentoVacinaAnimal& l) {
    // Only types M and R take animals from the work table; for others just the launch row is
    // written, with a NULL list.
    const bool comAnimais = l.tipoAnimal == QLatin1Char('M') || l.tipoAnimal == QLatin1Char('R');
    QStringList ids;
    if (comAnimais) {
        AbreTexto(query, {QStringLiteral("SELECT ID1 FROM ") + RetornaTabelaTemp(QStringLiteral("Vacinacao")),
                          QStringLiteral("WHERE flMarcar = 'S' AND cdEmUso = ") + CodigoSQL(l.cdEmUso)});
        for (query.First(); !query.Eof(); query.Next()) ids << query.Fields(0).AsString();
        query.Close();
    }
    const QString lista = MontaListaAnimais(ids);
    // Use is stored as a negative quantity: 40 becomes -40, while zero or less becomes NULL.
    const QString quantidade = l.quantidade > 0 ? getFormatedFloat(-l.quantidade) : kNULL;
    const QString data = DataInformada(l.dtLancamento) ? getFormatedDate(l.dtLancamento) : kNULL;
    const QString validade = DataInformada(l.dtValidadeVacina) ? getFormatedDate(l.dtValidadeVacina) : kNULL;
    const QString tipo = getFormatedString(QString(l.tipoAnimal));
    const QString listaSQL = lista.isEmpty() ? kNULL : getFormatedString(lista);
    const QString lote = LiteraisRebanho::TextoOuNulo(*this, l.loteVacina.trimmed());
    const QString chave = CodigoSQL(cdLancamentoVacina);
    query.Close();
    if (modo == QLatin1Char('I')) {
        // The registration time falls back to the current time and is set on insert only; an
        // update leaves it, the company and flTipoLancamento as they were.
        const QDateTime r = l.dtRegistro.isValid() ? l.dtRegistro : QDateTime::currentDateTime();
        SQLInsert(query, QStringLiteral("emrLancamentoVacina"),
                  {{QStringLiteral("cdLancamentoVacina"), chave},
                   {QStringLiteral("cdEmpresa"), CodigoSQL(l.cdEmpresa)},
                   {QStringLiteral("cdVacina"), CodigoOuNulo(l.cdVacina)},
                   {QStringLiteral("cdFase"), QString::number(l.cdFase)},
                   {QStringLiteral("dtLancamento"), data},
                   {QStringLiteral("qtVacina"), quantidade},
                   {QStringLiteral("dtRegistro"), getFormatedDateTimeParts(r.date(), r.time())},
                   {QStringLiteral("flTipoAnimal"), tipo},
                   {QStringLiteral("flTipoLancamento"), QStringLiteral("'U'")},
                   {QStringLiteral("ListaAnimais"), listaSQL},
                   {QStringLiteral("loteVacina"), lote},
                   {QStringLiteral("dtValidadeVacina"), validade}});
    } else {
        SQLUpdate(query, QStringLiteral("emrLancamentoVacina"),
                  {{QStringLiteral("cdVacina"), CodigoOuNulo(l.cdVacina)},
                   {QStringLiteral("cdFase"), QString::number(l.cdFase)},
                   {QStringLiteral("dtLancamento"), data},
                   {QStringLiteral("qtVacina"), quantidade},
                   {QStringLiteral("flTipoAnimal"), tipo},
                   {QStringLiteral("ListaAnimais"), listaSQL},
                   {QStringLiteral("loteVacina"), lote},
                   {QStringLiteral("dtValidadeVacina"), validade}},
                  {{QStringLiteral("cdLancamentoVacina"), chave}});
        // The old animals go before the new ones are inserted, otherwise those still ticked would
        // appear twice. This comes before the early return so that an edit with no ticks left also
        // clears them.
        ExcluiAnimaisLancamentoVacina(query, cdLancamentoVacina);
    }
    // Also protects the division by ids.size() below from a zero count.
    if (!comAnimais || ids.isEmpty()) return;
    QString maternidade;
    // The maternity type is looked up only for phase 2 with a vaccine given; otherwise it stays
    // empty and PreencheVacinacaoAnimais stores NULL.
    if (l.cdFase == 2 && !l.cdVacina.trimmed().isEmpty()) {
        AbreTexto(query, {QStringLiteral("SELECT flMaternidadeTipoVacina FROM emrVacina WHERE cdVacina = ") + CodigoSQL(l.cdVacina)});
        if (!query.IsEmpty() && !query.Fields(0).IsNull()) maternidade = query.Fields(0).AsString().trimmed();
        query.Close();
    }
    // The total is shared equally among the ticked animals and stays positive here: 40 for 20
    // animals gives 2 on each row, against -40 on the launch. Without a positive total each row
    // gets 0.
    PreencheVacinacaoAnimais(query, cdLancamentoVacina, l.cdEmUso, l.tipoAnimal, maternidade,
                             l.quantidade > 0 ? l.quantidade / ids.size() : 0);
}
