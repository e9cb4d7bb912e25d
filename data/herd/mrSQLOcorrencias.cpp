// Occurrences of sows and boars: the death with the sale of a usable carcass, the gilt heat,
// the additional information, and the occurrence, sale, boar and cause lists.
#include "data/herd/mrCustomSQL.h"

#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/herd/Integradora.h"
#include "core/sql/LiteralSQL.h"
#include "core/util/Excecoes.h"
#include "data/herd/ContextoGranja.h"
#include "data/herd/LiteraisRebanho.h"
#include "data/herd/VendaMatriz.h"

#include <QDateTime>

using namespace LiteraisRebanho;

namespace {

// Writes and reads the events of single animals. The writing methods take a mode, 'I' to insert
// and 'A' to alter, and turn missing dates or codes into SQL NULL before building the statement.
// Recording a death runs through several tables in order: the occurrence, the carcass sale, the
// animal's own row and its sale's cause. The list methods start from a fixed SELECT and add one
// condition per filter that is filled in; some open the query, while others hand back SQL text for
// the caller to run. One query object is reused throughout, so a field must be read before the
// next statement replaces the result.
const QString kNULL = QStringLiteral("NULL");

// A list of one-letter codes ("'A','D'" or "A,D"), each quoted again.
QString listaLetras(const TmrCustomSQL& s, const QString& lista) {
    // Takes one character from each piece and quotes it afresh, so both written forms give the
    // same SQL. An empty list gives an empty string, which would leave "IN ()" in a statement, so
    // the callers test for blank text first.
    QStringList l;
    for (const QString& v : lista.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QChar c = TipoDoLiteral(v);
        // Anything but a letter or a digit stops the call here, before a statement is opened.
        if (!c.isLetterOrNumber()) throw EvdErro(QStringLiteral("Código inválido: \"%1\".").arg(v));
        l << s.getFormatedString(QString(c));
    }
    return l.join(QLatin1Char(','));
}

// Table and key column of the animal, so that the same update serves sows and boars.
struct TAnimal {
    QString tabela, chave;
};
// 'M' selects the sow; any other letter, not just one particular code, selects the boar.
TAnimal animalDoTipo(QChar flAnimal) {
    return flAnimal == QLatin1Char('M') ? TAnimal{QStringLiteral("emrMatriz"), QStringLiteral("cdMatriz")}
                                        : TAnimal{QStringLiteral("emrReprodutor"), QStringLiteral("cdReprodutor")};
}

}  // namespace

// ---- death ---------------------------------------------------------------------------------------

void TmrCustomSQL::GravaVendaCarcaca(TvdQuery& query, const TMorteAnimal& m) {
    // Keeps the financial movement of a carcass in step with the death it comes from. A new death
    // writes a movement if the carcass is usable. On a change the stored movement and the present
    // flag decide: both give an update, a movement alone is deleted, the flag alone gives an
    // insert, and neither leaves everything as it is.
    const bool matriz = m.flAnimal == QLatin1Char('M');
    const TAnimal a = animalDoTipo(m.flAnimal);
    // The account depends on the kind of animal and, together with the occurrence code in
    // cdOrigemMovimento, is how the movement is found again later.
    const QString conta = QString::number(matriz ? ContaVendaMorte::Matriz : ContaVendaMorte::Reprodutor);
    const QString origem = CodigoSQL(m.cdOcorrencia), animal = CodigoSQL(m.cdAnimal);
    // A value that is zero or negative is stored as 0, not as NULL, so the movement exists even
    // when nothing was paid.
    const QString valor = m.vlVenda > 0 ? getFormatedFloat(m.vlVenda) : QStringLiteral("0");
    // Without a valid sale date the sale is dated on the day of death.
    const QString data = getFormatedDate(m.dtVenda.isValid() ? m.dtVenda : m.dtMorte);
    const QString peso = PositivoOuNulo(*this, m.PesoSaida);
    // The exit weight lives in the animal's row and not in the movement, whose PesoMovimento is
    // written as NULL. This writes it there, or clears it when given NULL.
    const auto pesoSaida = [&](const QString& p) { SQLUpdate(query, a.tabela, {{QStringLiteral("PesoSaida"), p}}, {{a.chave, animal}}); };
    // Shared by a new death and by a change that makes the carcass usable for the first time. It
    // uses the common query for the key and the insert, so nothing read earlier from that query
    // may be needed afterwards.
    const auto insere = [&] {
        const QString obs = ObsVendaCarcaca(*this, m.flAnimal);
        const QString chave = QString::number(GetMaxField(query, QStringLiteral("evdMovFinanceira"), QStringLiteral("cdMovFinanceira")) + 1);
        SQLInsert(query, QStringLiteral("evdMovFinanceira"),
                  {{QStringLiteral("cdMovFinanceira"), chave},
                   {QStringLiteral("cdConta"), conta},
                   {QStringLiteral("cdEntidade"), CodigoOuNulo(m.cdEntidade)},
                   {QStringLiteral("cdEmpresa"), CodigoSQL(m.cdEmpresa)},
                   {QStringLiteral("vlMovimento"), valor},
                   {QStringLiteral("PesoMovimento"), kNULL},
                   {QStringLiteral("dtMovimento"), data},
                   {QStringLiteral("flSituacao"), QStringLiteral("'F'")},
                   {QStringLiteral("Obs"), obs},
                   {QStringLiteral("cdOrigemMovimento"), origem},
                   {QStringLiteral("flTipoPagamento"), QStringLiteral("'V'")}});
        pesoSaida(peso);
    };
    // A death being inserted can have no earlier movement, so the lookup below is skipped.
    if (m.modo == QLatin1Char('I')) {
        if (m.aproveitavel) insere();
        return;
    }
    // The account is part of the search because cdOrigemMovimento alone does not tell which kind
    // of movement the row is.
    if (Seek(query, QStringLiteral("evdMovFinanceira"), {}, {QStringLiteral("cdMovFinanceira")},
             {QStringLiteral("cdOrigemMovimento"), QStringLiteral("cdConta")}, {origem, conta})) {
        // The key is copied out now because the update or delete below runs on this same query.
        const QString chave = query.FieldByName(QStringLiteral("cdMovFinanceira")).AsString().trimmed();
        if (m.aproveitavel) {
            // Value, buyer and date follow the death form. The note, the account and the situation
            // stay as they were when the movement was inserted.
            SQLUpdate(query, QStringLiteral("evdMovFinanceira"),
                      {{QStringLiteral("vlMovimento"), valor},
                       {QStringLiteral("cdEntidade"), CodigoOuNulo(m.cdEntidade)},
                       {QStringLiteral("dtMovimento"), data}},
                      {{QStringLiteral("cdMovFinanceira"), CodigoSQL(chave)}});
            pesoSaida(peso);
        } else {
            // The carcass is no longer usable: the weight recorded with the sale is cleared along
            // with the movement itself.
            pesoSaida(kNULL);
            SQLDelete(query, QStringLiteral("evdMovFinanceira"), {{QStringLiteral("cdMovFinanceira"), CodigoSQL(chave)}});
        }
    } else if (m.aproveitavel) {
        // The death was first recorded without a sale and now has one.
        insere();
    }
}

// Records or alters the death of a sow or boar and brings the related rows into line. On insertion
// it also looks for the covering the sow was carrying and frees her identification; an alteration
// leaves both alone.
void TmrCustomSQL::GravaMorteMatrizReprodutor(TvdQuery& query, const TMorteAnimal& m) {
    const bool matriz = m.flAnimal == QLatin1Char('M');
    const bool insercao = m.modo == QLatin1Char('I');
    // Any mode other than 'I' or 'A' returns before the database is touched.
    if (!insercao && m.modo != QLatin1Char('A')) return;
    const TAnimal a = animalDoTipo(m.flAnimal);
    const QString animal = CodigoSQL(m.cdAnimal), ocorrencia = CodigoSQL(m.cdOcorrencia);
    const QString data = DataInformada(m.dtMorte) ? getFormatedDate(m.dtMorte) : kNULL;
    const QString causa = CodigoOuNulo(m.cdCausa);
    const QString flAnimal = getFormatedString(QString(m.flAnimal));
    // Just the first character is kept. It is written on insertion and is not part of the later
    // update.
    const QString flPalm = TextoOuNulo(*this, m.flPalm.left(1));

    // The covering is filled in for a sow being inserted whose state is 'G', the one
    // SelectOcorrencia shows as gestation. The order inside the condition matters: the state is
    // read from the Seek result before RetornaUltimaCoberturaMatriz puts its own row, with Codigo,
    // in the same query.
    QString cobertura = kNULL;
    if (insercao && matriz &&
        Seek(query, QStringLiteral("emrMatriz"), {}, {QStringLiteral("flEstadoReprodutivo"), QStringLiteral("nuCiclos")},
             {QStringLiteral("cdMatriz")}, {animal}) &&
        query.FieldByName(QStringLiteral("flEstadoReprodutivo")).AsString().trimmed() == QLatin1String("G") &&
        RetornaUltimaCoberturaMatriz(query, animal, QDate()))
        cobertura = QString::number(query.FieldByName(QStringLiteral("Codigo")).AsInteger());
    // an animal already discarded keeps its exit date, and its death belongs to no covering
    QString saida = data;
    // Looks for a discard of this animal. If there is one, saida becomes the column name instead
    // of a date, so the update further down reads dtSaida = dtSaida and leaves the stored value
    // unchanged.
    if (Seek(query, QStringLiteral("emrOcorrencia"), {}, {QStringLiteral("cdOcorrencia")},
             {a.chave, QStringLiteral("cdTipoOcorrencia")}, {animal, QString::number(TipoOcorrencia::Descarte)})) {
        saida = QStringLiteral("dtSaida");
        cobertura = kNULL;
    }

    QString sufixo;
    // Just one of cdMatriz and cdReprodutor is filled and the other is NULL; the lists rely on
    // this to know which animal to show.
    if (insercao) {
        SQLInsert(query, QStringLiteral("emrOcorrencia"),
                  {{QStringLiteral("cdOcorrencia"), ocorrencia},
                   {QStringLiteral("cdEmpresa"), CodigoSQL(m.cdEmpresa)},
                   {QStringLiteral("cdTipoOcorrencia"), QString::number(TipoOcorrencia::Morte)},
                   {QStringLiteral("cdMatriz"), matriz ? animal : kNULL},
                   {QStringLiteral("cdReprodutor"), matriz ? kNULL : animal},
                   {QStringLiteral("dtRegistro"), getFormatedDateTime(QDateTime::currentDateTime())},
                   {QStringLiteral("dtOcorrencia"), data},
                   {QStringLiteral("flAnimal"), flAnimal},
                   {QStringLiteral("cdCobertura"), cobertura},
                   {QStringLiteral("cdCausa"), causa},
                   {QStringLiteral("flPalm"), flPalm}});
        // the dead animal frees its identification for a new one
        sufixo = QLatin1Char('@') + QString::number(ContaIdentificacao(query, a.tabela, m.ID1));
    } else {
        // Farm, registration time, covering and flPalm are not in this list, so altering a death
        // keeps what was recorded at insertion.
        SQLUpdate(query, QStringLiteral("emrOcorrencia"),
                  {{QStringLiteral("cdTipoOcorrencia"), QString::number(TipoOcorrencia::Morte)},
                   {QStringLiteral("cdMatriz"), matriz ? animal : kNULL},
                   {QStringLiteral("cdReprodutor"), matriz ? kNULL : animal},
                   {QStringLiteral("dtOcorrencia"), data},
                   {QStringLiteral("flAnimal"), flAnimal},
                   {QStringLiteral("cdCausa"), causa}},
                  {{QStringLiteral("cdOcorrencia"), ocorrencia}});
    }
    // Runs after the occurrence is stored, since the movement carries that occurrence's code as
    // its origin. It also sets PesoSaida on the animal, a column the update below does not touch.
    GravaVendaCarcaca(query, m);

    TCamposSQL campos{{QStringLiteral("flSituacao"), QStringLiteral("'M'")}, {QStringLiteral("dtSaida"), saida}};
    // Appends the suffix in SQL to whatever ID1 holds, so "1234" becomes "1234@1". In mode 'A'
    // sufixo is empty and the column is left out; without that test each alteration would add
    // another suffix.
    if (!sufixo.isEmpty()) campos.append({QStringLiteral("ID1"), QStringLiteral("ID1") + GetSQLConcat() + getFormatedString(sufixo)});
    SQLUpdate(query, a.tabela, campos, {{a.chave, animal}});
    // Sales of type 'A' of this animal take the cause of its death, so a cause altered here
    // reaches them as well.
    SQLUpdate(query, QStringLiteral("emrVenda"), {{QStringLiteral("cdCausa"), causa}},
              {{a.chave, animal}, {QStringLiteral("flTipo"), QStringLiteral("'A'")}});
}

// Gives the number for the next suffix of an identification. With "123@1" and "123@3" stored,
// "123" gets 4; with none stored it gets 1. The "@" is part of the prefix, so "1234@1" is not
// mistaken for an earlier "123". The id1 passed in must be the identification without a suffix.
int TmrCustomSQL::ContaIdentificacao(TvdQuery& query, const QString& tabela, const QString& id1) {
    // a plain comparison of the start: "%" and "_" in an identification are not wildcards
    const QString prefixo = id1 + QLatin1Char('@');
    // The length given to LEFT is that of the prefix itself; the loop below cuts the same number
    // of characters to reach the suffix.
    AbreTexto(query, {QStringLiteral("SELECT ID1 FROM ") + ExigeIdentificadorSQL(tabela),
                      QStringLiteral("WHERE LEFT(ID1, ") + QString::number(prefixo.size()) + QStringLiteral(") = ") +
                          getFormatedString(prefixo)});
    // One above the highest suffix in use, not above their count: once a death is undone
    // the count would hand out a suffix another dead animal still carries.
    int maior = 0;
    // What follows the prefix must be a whole number to count. From "123@1@2" the rest is "1@2",
    // which does not convert and is passed over.
    for (query.First(); !query.Eof(); query.Next()) {
        bool numero = false;
        const int n = query.FieldByName(QStringLiteral("ID1")).AsString().trimmed().mid(prefixo.size()).toInt(&numero);
        if (numero) maior = qMax(maior, n);
    }
    return maior + 1;
}

// ---- gilt heat and additional information ---------------------------------------------------------

void TmrCustomSQL::GravaCioMarra(TvdQuery& query, QChar modo, const QString& cdOcorrencia, const QString& cdEmpresa,
                                 const QString& cdMatriz, const QDate& data, const QString& flPalm) {
    // Inserts or alters a heat of a gilt; other modes do nothing. The number of the heat is worked
    // out on insertion and is kept when the record is altered.
    const QString matriz = CodigoSQL(cdMatriz), dt = DataInformada(data) ? getFormatedDate(data) : kNULL;
    const QString tipo = QString::number(TipoOcorrencia::CioMarra);
    if (modo == QLatin1Char('I')) {
        // Counts the heats this sow already has on the farm. Two stored heats make the new one
        // number 3. The count must be taken before the insert, or the new row would count itself.
        Seek(query, QStringLiteral("emrOcorrencia"), {}, {QStringLiteral("Count(cdOcorrencia) AS Quant")},
             {QStringLiteral("cdEmpresa"), QStringLiteral("cdTipoOcorrencia"), QStringLiteral("cdMatriz"), QStringLiteral("flAnimal")},
             {CodigoSQL(cdEmpresa), tipo, matriz, QStringLiteral("'M'")});
        const qint64 cio = (query.IsEmpty() ? 0 : query.FieldByName(QStringLiteral("Quant")).AsInteger()) + 1;
        SQLInsert(query, QStringLiteral("emrOcorrencia"),
                  {{QStringLiteral("cdOcorrencia"), CodigoSQL(cdOcorrencia)},
                   {QStringLiteral("cdEmpresa"), CodigoSQL(cdEmpresa)},
                   {QStringLiteral("cdTipoOcorrencia"), tipo},
                   {QStringLiteral("cdMatriz"), matriz},
                   {QStringLiteral("dtRegistro"), getFormatedDateTime(QDateTime::currentDateTime())},
                   {QStringLiteral("dtOcorrencia"), dt},
                   {QStringLiteral("flAnimal"), QStringLiteral("'M'")},
                   {QStringLiteral("CioMarra"), QString::number(cio)},
                   {QStringLiteral("flPalm"), TextoOuNulo(*this, flPalm.left(1))}});
    } else if (modo == QLatin1Char('A')) {
        // CioMarra is not among these columns, so changing the date does not renumber the heats.
        SQLUpdate(query, QStringLiteral("emrOcorrencia"),
                  {{QStringLiteral("cdTipoOcorrencia"), tipo},
                   {QStringLiteral("cdMatriz"), matriz},
                   {QStringLiteral("dtOcorrencia"), dt},
                   {QStringLiteral("flAnimal"), QStringLiteral("'M'")}},
                  {{QStringLiteral("cdOcorrencia"), CodigoSQL(cdOcorrencia)}});
    }
}

// Stores a note on a sow, a boar or a lot. Mind the letters: here 'F' is the sow, whereas in the
// occurrences 'M' is the sow. 'L' is the lot and any other letter is taken as a boar.
void TmrCustomSQL::GravaInformacaoAdicional(TvdQuery& query, QChar modo, const QDate& data, const QString& cdInfoAdicional, QChar tipo,
                                            const QString& codigo, const QString& informacao, const QString& fase) {
    const QString chave = CodigoSQL(cdInfoAdicional), dt = DataInformada(data) ? getFormatedDate(data) : kNULL;
    if (modo == QLatin1Char('I')) {
        const QString coluna = tipo == QLatin1Char('F')   ? QStringLiteral("cdMatriz")
                               : tipo == QLatin1Char('L') ? QStringLiteral("cdLote")
                                                          : QStringLiteral("cdReprodutor");
        // One of the three owner columns is named in the INSERT and the other two are left out.
        // RetornaInformacoesAdicionais tells the kind of note by which of them is not NULL.
        SQLInsert(query, QStringLiteral("emrInfoAdicional"),
                  {{QStringLiteral("cdInfoAdicional"), chave},
                   {QStringLiteral("cdEmpresa"), CodigoSQL(vdAplicacao.GetEmpresa())},
                   {QStringLiteral("cdFase"), CodigoOuNulo(fase)},
                   {coluna, CodigoSQL(codigo)},
                   {QStringLiteral("dtInfoAdicional"), dt},
                   {QStringLiteral("informacao"), getFormatedString(informacao)}});
    } else if (modo == QLatin1Char('A')) {
        // An alteration changes date and text alone; the note cannot be moved to another animal,
        // lot or phase this way.
        SQLUpdate(query, QStringLiteral("emrInfoAdicional"),
                  {{QStringLiteral("dtInfoAdicional"), dt}, {QStringLiteral("informacao"), getFormatedString(informacao)}},
                  {{QStringLiteral("cdInfoAdicional"), chave}});
    }
}

// tipoOuFase carries two meanings. 0 lists notes on sows and boars, 1 on sows, 2 on boars. A
// number above 2 is a phase code and lists the lot notes of that phase, and a negative one lists
// lot notes of any phase.
void TmrCustomSQL::RetornaInformacoesAdicionais(TvdQuery& query, int tipoOuFase, const QDate& dtInicial, const QDate& dtFinal,
                                                const QString& matrizes, const QString& cdReprodutor, const QString& cdLote) {
    // Kind, label and identification are each chosen by the same test: a sow if cdMatriz is
    // filled, else a boar if cdReprodutor is filled, else a lot. The three must keep that order,
    // or a row could show the label of one kind with the name of another.
    QStringList l{QStringLiteral("SELECT e.cdInfoAdicional, (e.dtInfoAdicional) as dtInfoAdd, e.cdMatriz, e.cdReprodutor, e.cdLote,"),
                  QStringLiteral("CAST(IIF(e.cdMatriz IS NOT NULL,'F',IIF(e.cdReprodutor IS NOT NULL,'M','L')) AS VARCHAR(1)) AS flAnimal,"),
                  QStringLiteral("IIF(e.cdMatriz IS NOT NULL,") + ComoTexto(TextoTraduzido(QStringLiteral("Matriz"))) +
                      QStringLiteral(",IIF(e.cdReprodutor IS NOT NULL,") + ComoTexto(getFormatedString(ContextoGranja.TermoReprodutor())) +
                      QStringLiteral(",") + ComoTexto(TextoTraduzido(QStringLiteral("Lote"))) + QStringLiteral(")) AS tpAnimal,"),
                  QStringLiteral("IIF(e.cdMatriz IS NOT NULL,(SELECT M.Id1 FROM emrMatriz AS M WHERE M.cdMatriz = e.cdMatriz),"),
                  QStringLiteral("  IIF(e.cdReprodutor IS NOT NULL,(SELECT R.Id1 FROM emrReprodutor AS R WHERE R.cdReprodutor = e.cdReprodutor),"),
                  QStringLiteral("    (SELECT L.nmLote FROM emrLote AS L WHERE L.cdLote = e.cdLote))) AS id,"),
                  QStringLiteral("e.informacao"), QStringLiteral("FROM emrInfoAdicional AS e"),
                  QStringLiteral("where e.cdEmpresa = ") + CodigoSQL(vdAplicacao.GetEmpresa())};
    // Both dates are inclusive, and a date that is not informed leaves that side of the period
    // open.
    if (DataInformada(dtInicial)) l << QStringLiteral("AND e.dtInfoAdicional >= ") + getFormatedDate(dtInicial);
    if (DataInformada(dtFinal)) l << QStringLiteral("AND e.dtInfoAdicional <= ") + getFormatedDate(dtFinal);
    if (tipoOuFase >= 0 && tipoOuFase <= 2) {
        if (tipoOuFase == 0) l << QStringLiteral("AND (e.cdMatriz IS NOT NULL OR e.cdReprodutor IS NOT NULL)");
        else if (tipoOuFase == 1) l << QStringLiteral("AND e.cdMatriz IS NOT NULL");
        else l << QStringLiteral("AND e.cdReprodutor IS NOT NULL");
        // With sows and a boar both chosen the conditions are joined by OR. A note has one owner,
        // so joining them by AND would match none.
        const bool comMatrizes = !matrizes.trimmed().isEmpty(), comReprodutor = CodigoInformado(cdReprodutor);
        if (comMatrizes && comReprodutor)
            l << QStringLiteral("AND ((e.cdMatriz in (") + ListaCodigosSQL(matrizes) + QStringLiteral("))") << QStringLiteral(" OR e.cdReprodutor = ") + CodigoSQL(cdReprodutor) + QStringLiteral(" )");
        else if (comMatrizes)
            l << QStringLiteral("AND e.cdMatriz in (") + ListaCodigosSQL(matrizes) + QStringLiteral(")");
        else if (comReprodutor)
            l << QStringLiteral("AND e.cdReprodutor = ") + CodigoSQL(cdReprodutor);
    } else {
        // The animal filters are ignored in this branch, just as cdLote is ignored in the one
        // above.
        l << QStringLiteral("AND e.cdLote IS NOT NULL");
        if (CodigoInformado(cdLote)) l << QStringLiteral("AND e.cdLote = ") + CodigoSQL(cdLote);
        if (tipoOuFase > 2) l << QStringLiteral("AND e.cdFase = ") + QString::number(tipoOuFase);
    }
    // Newest first; the key settles the order of notes from the same day.
    l << QStringLiteral("order by e.dtInfoAdicional desc, e.cdInfoAdicional desc");
    AbreTexto(query, l);
}

// ---- lists ------------------------------------------------------------------------------------------

bool TmrCustomSQL::SelectOcorrencia(TvdQuery& query, const QString& cdOcorrencia, const QString& tipos, const QString& flAnimal,
                                    const QString& cdMatriz, const QString& cdReprodutor, const QDate& dtInicial, const QDate& dtFinal) {
    // The formatted weight is written per database. Access can use the alias Peso from the same
    // select list, while Firebird cannot, so there the whole expression for the weight is
    // repeated.
    QString pesoF;
    switch (TipoBanco()) {
    case TvdDBType::vddbtypeMSAccess: pesoF = QStringLiteral("IIF(Peso IS NOT NULL,Format(Peso,'#,0.00'),NULL) AS PesoF"); break;
    case TvdDBType::vddbtypeFirebird: {
        const QString peso = QStringLiteral("IIF(O.flAnimal='M',M.PesoSaida,R.PesoSaida)");
        pesoF = QStringLiteral("IIF(") + peso + QStringLiteral(" IS NOT NULL,") + GetSQLFormatFloat(peso, QStringLiteral("#,0.00")) +
                QStringLiteral(",NULL) AS PesoF");
        break;
    }
    default: BancoNaoDefinido(QStringLiteral("SelectOcorrencia"));
    }
    // Takes a UTF-8 literal, translates it and wraps it as a text expression, so that the branches
    // of an IIF agree in type.
    const auto t = [this](const char* texto) { return ComoTexto(TextoTraduzido(QString::fromUtf8(texto))); };
    QStringList l;
    // The note shown is the first that applies: made by a covering, by a discard, by a sale, and
    // last the occurrence's own Obs. O2 is the occurrence that names this one in
    // cdPerdaReprodRelacionada. The cycle comes from the covering for types 3, 4 and 7, from the
    // heat number for type 8 and from the sow otherwise. The six opening parentheses match the
    // first six joins, so a join added among them needs one more. The farm is tested on the
    // animal, not on the occurrence.
    l << QStringLiteral("SELECT O.*,T.nmTipoOcorrencia,C.nmCausa, M.flSituacao,")
      << QStringLiteral("IIF((O.flGeradoAutomatico = 'S') AND (O.cdCoberturaRelacionada IS NOT NULL),") +
             t("Gerada automaticamente pela cobertura") + QStringLiteral(",")
      << QStringLiteral(" IIF((O.flGeradoAutomatico = 'S') AND (O2.cdOcorrencia IS NOT NULL),") +
             t("Gerada automaticamente pelo descarte") + QStringLiteral(",")
      << QStringLiteral("  IIF((O.cdTipoOcorrencia = 2) AND (V.cdVenda IS NOT NULL),") + t("Gerada automaticamente pela venda") +
             QStringLiteral(",")
      << QStringLiteral("   ") + ComoTexto(QStringLiteral("O.Obs")) + QStringLiteral("))) AS Observacao,")
      << QStringLiteral("O2.cdOcorrencia as cdDescarte, V.cdVenda,")
      << QStringLiteral("IIF(O.flAnimal='M',M.Id1,R.Id1) AS ID,")
      << QStringLiteral("IIF(O.flAnimal='M',") + t("Matriz") + QStringLiteral(",") +
             ComoTexto(getFormatedString(ContextoGranja.TermoReprodutor())) + QStringLiteral(") AS tpAnimal,")
      << QStringLiteral("R2.Id1 AS RepOcorrencia, F1.nmFuncionario,")
      << QStringLiteral("IIF(O.cdTipoOcorrencia IN (3,4,7),CO.Ciclo, IIF(O.cdTipoOcorrencia = 8, O.CioMarra, M.nuCiclos)) AS CicloMatriz,")
      << QStringLiteral("IIF(O.flAnimal='M',IIF(M.flEstadoReprodutivo='V',") + t("Vazia") +
             QStringLiteral(",IIF(M.flEstadoReprodutivo='G',") + t("Gestação") + QStringLiteral(",") + t("Lactação") +
             QStringLiteral(")),") + ComoTexto(QStringLiteral("''")) + QStringLiteral(") AS EstadoReprodutivo,")
      << QStringLiteral("IIF(M.flPreDescarte='S',") + t("Sim") + QStringLiteral(",") + t("Não") + QStringLiteral(") AS PreDescarte,")
      << QStringLiteral("IIF(O.flAnimal='M',M.PesoSaida,R.PesoSaida) AS Peso,") << pesoF
      << QStringLiteral("FROM ((((((emrOcorrencia AS O")
      << QStringLiteral("INNER JOIN emrTipoOcorrencia AS T ON O.cdTipoOcorrencia = T.cdTipoOcorrencia)")
      << QStringLiteral("LEFT JOIN emrCausa AS C ON O.cdCausa = C.cdCausa)")
      << QStringLiteral("LEFT JOIN emrMatriz AS M ON O.cdMatriz = M.cdMatriz)")
      << QStringLiteral("LEFT JOIN emrReprodutor AS R ON O.cdReprodutor = R.cdReprodutor)")
      << QStringLiteral("LEFT JOIN ((emrCobertura AS CO LEFT JOIN emrReprodutor AS R2 ON CO.cdReprodutor = R2.cdReprodutor)")
      << QStringLiteral("   LEFT JOIN emrFuncionario AS F1 ON CO.cdFuncionario = F1.cdFuncionario) ON O.cdCobertura = CO.cdCobertura)")
      << QStringLiteral("LEFT JOIN emrVenda AS V ON V.cdOcorrencia = O.cdOcorrencia)")
      << QStringLiteral("LEFT JOIN emrOcorrencia AS O2 ON O.cdOcorrencia = O2.cdPerdaReprodRelacionada")
      << QStringLiteral("WHERE ((M.cdMatriz IS NOT NULL AND M.") + FiltroEmpresa() + QStringLiteral(") OR (R.cdReprodutor IS NOT NULL AND R.") +
             FiltroEmpresa() + QStringLiteral("))");
    // A sow and a boar together mean the occurrences of either one. A single code narrows the list
    // to that animal.
    if (CodigoInformado(cdMatriz) && CodigoInformado(cdReprodutor))
        l << QStringLiteral("AND (M.cdMatriz =") + CodigoSQL(cdMatriz) + QStringLiteral(" OR R.cdReprodutor =") + CodigoSQL(cdReprodutor) +
                 QStringLiteral(")");
    else if (CodigoInformado(cdMatriz))
        l << QStringLiteral("AND M.cdMatriz =") + CodigoSQL(cdMatriz);
    else if (CodigoInformado(cdReprodutor))
        l << QStringLiteral("AND R.cdReprodutor =") + CodigoSQL(cdReprodutor);
    // Three characters are enough for one quoted letter such as 'M', which is what a plain "=" can
    // take.
    if (!flAnimal.trimmed().isEmpty()) l << QStringLiteral("AND O.flAnimal =") + listaLetras(*this, flAnimal.trimmed().left(3));
    if (CodigoInformado(cdOcorrencia)) l << QStringLiteral("AND O.cdOcorrencia =") + CodigoSQL(cdOcorrencia);
    if (!tipos.trimmed().isEmpty()) l << QStringLiteral("AND O.cdTipoOcorrencia IN (") + ListaCodigosSQL(tipos) + QStringLiteral(")");
    if (DataInformada(dtInicial)) l << QStringLiteral("AND O.dtOcorrencia >= ") + getFormatedDate(dtInicial);
    if (DataInformada(dtFinal)) l << QStringLiteral("AND O.dtOcorrencia <= ") + getFormatedDate(dtFinal);
    // Within a day the rows follow the animal's identification, using the same expression as the
    // ID column.
    l << QStringLiteral("ORDER BY O.dtOcorrencia desc,") << QStringLiteral("         IIF(O.flAnimal='M',M.Id1,R.Id1)");
    AbreTexto(query, l);
    // The query stays open on the result for the caller to read; the return value says whether
    // there is anything in it.
    return !query.IsEmpty();
}

// Opens the list of sales for the current farm. Unlike the occurrence list, the farm is tested on
// the sale itself, so a sale stays listed even if its animal's row is not found.
void TmrCustomSQL::RetornaVendas(TvdQuery& query, const QString& cdVenda, const QString& cdMatriz, const QString& cdReprodutor,
                                 const QString& cdEntidade, const QString& cdNota, const QString& tiposVenda, const QDate& dtInicial,
                                 const QDate& dtFinal) {
    // The LEFT JOINs keep sales without buyer, cause, invoice or load. The identification comes
    // from the sow or the boar according to V.flAnimal, and Ciclo is NULL for boars. Six opening
    // parentheses go with the six joins and must be kept equal in number.
    QStringList l{QStringLiteral("SELECT V.*, E.nmEntidade, C.nmCausa, N.nuNota, M.flSituacao, CA.GTA,"),
                  QStringLiteral("IIF(V.flAnimal='M',") + ComoTexto(TextoTraduzido(QStringLiteral("Matriz"))) + QStringLiteral(",") +
                      ComoTexto(getFormatedString(ContextoGranja.TermoReprodutor())) + QStringLiteral(") AS tpAnimal,"),
                  QStringLiteral("IIF(V.flAnimal='M',M.Id1,R.Id1) AS ID,"), QStringLiteral("IIF(V.flAnimal='M',M.nuCiclos,NULL) AS Ciclo"),
                  QStringLiteral("FROM ((((((emrVenda AS V"), QStringLiteral("LEFT JOIN evdEntidade AS E ON V.cdEntidade = E.cdEntidade)"),
                  QStringLiteral("LEFT JOIN emrMatriz AS M ON V.cdMatriz = M.cdMatriz)"),
                  QStringLiteral("LEFT JOIN emrReprodutor AS R ON V.cdReprodutor = R.cdReprodutor)"),
                  QStringLiteral("LEFT JOIN emrCausa AS C ON V.cdCausa = C.cdCausa)"), QStringLiteral("LEFT JOIN evdNota AS N ON V.cdNota = N.cdNota)"),
                  QStringLiteral("LEFT JOIN emrCargaAnimal AS CA ON V.cdCargaAnimal = CA.cdCargaAnimal)"),
                  QStringLiteral("WHERE V.") + FiltroEmpresa()};
    // The sale types arrive as letters and may be several, hence IN with the list quoted again by
    // listaLetras.
    if (!tiposVenda.trimmed().isEmpty()) l << QStringLiteral("AND V.flTipo in (") + listaLetras(*this, tiposVenda) + QStringLiteral(")");
    // As in the occurrence list, two codes widen the choice to either animal instead of asking for
    // both on one row.
    if (CodigoInformado(cdMatriz) && CodigoInformado(cdReprodutor))
        l << QStringLiteral("AND (M.cdMatriz =") + CodigoSQL(cdMatriz) + QStringLiteral(" OR R.cdReprodutor =") + CodigoSQL(cdReprodutor) +
                 QStringLiteral(")");
    else if (CodigoInformado(cdMatriz))
        l << QStringLiteral("AND M.cdMatriz =") + CodigoSQL(cdMatriz);
    else if (CodigoInformado(cdReprodutor))
        l << QStringLiteral("AND R.cdReprodutor =") + CodigoSQL(cdReprodutor);
    if (CodigoInformado(cdVenda)) l << QStringLiteral("AND V.cdVenda=") + CodigoSQL(cdVenda);
    if (CodigoInformado(cdEntidade)) l << QStringLiteral("AND V.cdEntidade =") + CodigoSQL(cdEntidade);
    if (CodigoInformado(cdNota)) l << QStringLiteral("AND V.cdNota =") + CodigoSQL(cdNota);
    // The period is tested on the sale date and includes both ends.
    if (DataInformada(dtInicial)) l << QStringLiteral("AND V.dtVenda >= ") + getFormatedDate(dtInicial);
    if (DataInformada(dtFinal)) l << QStringLiteral("AND V.dtVenda <= ") + getFormatedDate(dtFinal);
    l << QStringLiteral(" ORDER BY V.dtVenda desc,") << QStringLiteral("          IIF(V.flAnimal='M',M.Id1,R.Id1)");
    AbreTexto(query, l);
}

// Builds the text in sql without running it; what the list held before is discarded. When galdren
// is true the whole select becomes a derived table and the conditions are applied outside it.
void TmrCustomSQL::RetornaReprodutores(QStringList& sql, const TFiltroReprodutores& f) {
    sql.clear();
    const bool galdren = EhIntegradora(Integradoras::Galdren);
    // The identification is one expression built for the aliases Rep and R, and it is repeated in
    // several columns below. Renaming either alias in the FROM would break it.
    const QString id = RetornaIdentificacaoAnimal(QStringLiteral("Rep"), QStringLiteral("R"));
    const QString semen = ComoTexto(TextoTraduzido(QStringLiteral("Sêmen")));
    const auto situacao = [this](const char* texto) { return ComoTexto(TextoTraduzido(QString::fromUtf8(texto))); };
    if (galdren) sql << QStringLiteral("select REP.* from (");
    // Semen is marked in Reprod, where "B12" turns into "B12 (sêmen)". In Situacao the pre-discard
    // test comes before the plain active one, since such a boar still has flSituacao 'A' and would
    // otherwise show as active. A situation other than 'A', 'D' or 'M' is shown as sold.
    sql << QStringLiteral("SELECT Rep.*, R.nmRaca, E.nmEntidade,") << id + QStringLiteral(" AS ID, ") + id + QStringLiteral(" AS Reprodutor,")
        << QStringLiteral("IIF(Rep.flEhSemen='S',") + semen + QStringLiteral(",") + ComoTexto(QStringLiteral("''")) + QStringLiteral(") AS Semen,")
        << QStringLiteral("IIF(Rep.flEhSemen='S',") + ComoTexto(QStringLiteral("'X'"), 1) + QStringLiteral(",") + ComoTexto(QStringLiteral("''"), 1) +
               QStringLiteral(") AS Semen2,")
        << QStringLiteral("IIF(Rep.flEhSemen='S',") + id + GetSQLConcat() + getFormatedString(QStringLiteral(" (sêmen)")) + QStringLiteral(",") + id +
               QStringLiteral(") AS Reprod,")
        << GetSQLDiasAteHoje(QStringLiteral("Rep.dtNascimento")) + QStringLiteral(" AS Idade,")
        << QStringLiteral("IIF((Rep.flSituacao='A') AND (Rep.flPreDescarte='S'),") + situacao("Pré-descartado") + QStringLiteral(",")
        << QStringLiteral(" IIF(Rep.flSituacao='A',") + situacao("Ativo") + QStringLiteral(",IIF(Rep.flSituacao='D',") + situacao("Descartado") +
               QStringLiteral(",IIF(Rep.flSituacao='M',") + situacao("Morto") + QStringLiteral(",") + situacao("Vendido") +
               QStringLiteral(")))) AS Situacao,");
    // wrapped, the sold-boar mark is a column of the derived table the outer filter can see
    sql << (galdren && f.somenteNaoVendidos ? QStringLiteral("N.nuNota, V.Reprodutor AS cdReprodutorVendido") : QStringLiteral("N.nuNota"));
    // One opening parenthesis per join: three for breed, entity and invoice, and a fourth when the
    // sales are joined too.
    sql << QStringLiteral("FROM ") + QString(f.somenteNaoVendidos ? 4 : 3, QLatin1Char('(')) + QStringLiteral("emrReprodutor AS Rep")
        << QStringLiteral("LEFT JOIN emrRaca AS R ON Rep.cdRaca = R.cdRaca)")
        << QStringLiteral("LEFT JOIN evdEntidade AS E ON Rep.cdEntidade = E.cdEntidade)")
        << QStringLiteral("LEFT JOIN evdNota AS N ON Rep.cdNota = N.cdNota)");
    // Boars without a sale get NULL in V.Reprodutor, and the condition added later keeps just
    // those rows.
    if (f.somenteNaoVendidos)
        sql << QStringLiteral("LEFT JOIN (Select cdReprodutor as Reprodutor from emrVenda) As V ON V.Reprodutor = Rep.cdReprodutor)");
    // The derived table takes the alias REP, the same name the boar table has inside. SQL ignores
    // the case, so the Rep conditions below work in both forms. The aliases R, E, N and V cannot
    // be reached from outside it.
    if (galdren) sql << QStringLiteral(") as REP");
    sql << QStringLiteral("WHERE Rep.") + FiltroEmpresa();
    if (f.somenteNaoVendidos) sql << (galdren ? QStringLiteral("And REP.cdReprodutorVendido Is Null") : QStringLiteral("And V.Reprodutor Is Null"));
    if (CodigoInformado(f.cdReprodutor)) sql << QStringLiteral("AND Rep.cdReprodutor = ") + CodigoSQL(f.cdReprodutor);
    if (!f.racas.trimmed().isEmpty()) sql << QStringLiteral("AND Rep.cdRaca in (") + ListaCodigosSQL(f.racas) + QStringLiteral(")");
    if (CodigoInformado(f.cdEntidade)) sql << QStringLiteral("AND Rep.cdEntidade = ") + CodigoSQL(f.cdEntidade);
    // With situacaoSemen filled, boars and semen are filtered apart: situacoes "A,D" with
    // situacaoSemen "A" lists boars that are active or discarded, plus semen that is active.
    // Without it one list of situations applies to both. When situacoes is blank, situacaoSemen
    // has no effect.
    if (!f.situacoes.trimmed().isEmpty()) {
        const QString lista = listaLetras(*this, f.situacoes);
        if (!f.situacaoSemen.trimmed().isEmpty())
            sql << QStringLiteral("AND (") << QStringLiteral(" (Rep.flSituacao IN (") + lista + QStringLiteral(") AND (Rep.flEhSemen = 'N'))")
                << QStringLiteral("  OR (Rep.flEhSemen = 'S'")
                << QStringLiteral("      AND Rep.flSituacao = ") + listaLetras(*this, f.situacaoSemen.trimmed().left(3)) + QStringLiteral("))");
        else
            sql << QStringLiteral("AND (Rep.flSituacao IN (") + lista + QStringLiteral("))");
    }
    if (!f.flEhSemen.trimmed().isEmpty()) sql << QStringLiteral("AND Rep.flEhSemen=") + listaLetras(*this, f.flEhSemen.trimmed().left(3));
    if (DataInformada(f.dtEntradaInicial)) sql << QStringLiteral("AND Rep.dtEntrada >= ") + getFormatedDate(f.dtEntradaInicial);
    if (DataInformada(f.dtEntradaFinal)) sql << QStringLiteral("AND Rep.dtEntrada <= ") + getFormatedDate(f.dtEntradaFinal);
    // A boar whose flPreDescarte is NULL counts as 'N', so asking for 'N' does not lose those
    // rows.
    if (!f.flPreDescarte.trimmed().isEmpty())
        sql << QStringLiteral("AND COALESCE(Rep.flPreDescarte, 'N') = ") + listaLetras(*this, f.flPreDescarte.trimmed().left(3));
    // Order 1 puts boars before semen within each situation, and order 4 sorts situations
    // backwards and trims the identification. A value outside 1 to 4 adds no ORDER BY, leaving the
    // sequence to the database.
    switch (f.ordem) {
    case 1: sql << QStringLiteral("ORDER BY Rep.flSituacao, IIF(Rep.flEhSemen='N',1,2), Rep.Id1"); break;
    case 2: sql << QStringLiteral("ORDER BY Rep.ID1"); break;
    case 3: sql << QStringLiteral("ORDER BY Rep.flSituacao, Rep.Id1"); break;
    case 4: sql << QStringLiteral("ORDER BY Rep.flSituacao DESC, TRIM(Rep.Id1)"); break;
    default: break;
    }
}

// Builds the text of the cause list without running it. The causes come through their link to
// occurrence types, so a cause with no link to a type is not listed.
void TmrCustomSQL::RetornaCausasTipoOcorrencia(QStringList& sql, const QString& cdTipoOcorrencia, const QString& tiposAnimal,
                                               QChar perdaReprodutiva, bool somenteAtivas, const QString& cdCausa) {
    sql.clear();
    // When one cause is asked for, the row limit matters because the join yields a row for each
    // type the cause is linked to.
    sql << QStringLiteral("SELECT ") + (CodigoInformado(cdCausa) ? GetSQLTop() + QStringLiteral(" 1 ") : QString()) +
               QStringLiteral(" CA.cdCausa, CA.nmCausa,")
        << QStringLiteral("CA.flMatriz, CA.flReprodutor, CA.flLeitao, CA.flLeitaoLactante, CA.flTerminado")
        << QStringLiteral("FROM emrCausaOcorrencia CO") << QStringLiteral("INNER JOIN emrCausa CA ON CO.cdCausa = CA.cdCausa");
    if (CodigoInformado(cdCausa)) {
        // one cause: that cause alone, whatever the other filters say
        sql << QStringLiteral("WHERE") + QStringLiteral(" CA.cdCausa = ") + CodigoSQL(cdCausa);
        // Leaving here also skips the ORDER BY, which a single row does not need.
        return;
    }
    // The first condition opens with WHERE and later ones with AND. Filters can therefore be left
    // out in any combination, and with none of them there is no WHERE at all.
    bool primeira = true;
    const auto condicao = [&](const QString& c) {
        sql << (primeira ? QStringLiteral("WHERE") : QStringLiteral("AND ")) + c;
        primeira = false;
    };
    if (CodigoInformado(cdTipoOcorrencia)) condicao(QStringLiteral(" CO.cdTipoOcorrencia=") + CodigoSQL(cdTipoOcorrencia));
    // tiposAnimal holds column names separated by semicolons, not letters. "flMatriz;flLeitao"
    // becomes (flMatriz='S' OR flLeitao='S'), so a cause fits if it serves one of the kinds. The
    // names go into the SQL unquoted, hence the check on each as an identifier.
    const QStringList colunas = tiposAnimal.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (!colunas.isEmpty()) {
        QString c = QStringLiteral("(") + ExigeIdentificadorSQL(colunas.first().trimmed()) + QStringLiteral("='S'");
        for (int i = 1; i < colunas.size(); ++i) c += QStringLiteral(" OR ") + ExigeIdentificadorSQL(colunas[i].trimmed()) + QStringLiteral("='S'");
        condicao(c + QStringLiteral(") "));
    }
    // Just 'N' has an effect and removes the causes of reproductive loss; other values leave the
    // list unfiltered.
    if (perdaReprodutiva == QLatin1Char('N')) condicao(QStringLiteral(" CA.cdCausa NOT IN (") + ListaCausasPerdaReprodutiva() + QStringLiteral(")"));
    if (somenteAtivas) condicao(QStringLiteral(" CA.flSituacao = 'A'"));
    sql << QStringLiteral("ORDER BY CA.nmCausa");
}

// Finds the last day of the withdrawal periods still running for an animal after the given date,
// or an invalid QDate if there is none. A vaccine given on 10 March with 21 days runs to 31 March;
// of several, the latest end is returned.
QDate TmrCustomSQL::RetornaCarenciaAnimal(TvdQuery& query, const QString& cdFase, const QDate& data, QChar tipo, const QString& cdMatriz,
                                          const QString& cdReprodutor) {
    // The end is the launch date plus the vaccine's days. Access adds days to a date directly,
    // while elsewhere the date goes to a number and back. The same expression is used in the MAX
    // and in the WHERE.
    const QString fim = TipoBanco() == TvdDBType::vddbtypeMSAccess
                            ? QStringLiteral(" LV.dtLancamento+V.nuDiasCarencia ")
                            : GetSQLIntToDate(GetSQLDateToInt(QStringLiteral("LV.dtLancamento"), true) + QStringLiteral("+V.nuDiasCarencia "));
    QStringList l{QStringLiteral("SELECT MAX(") + fim + QStringLiteral(") AS dtVencimentoCarencia"),
                  QStringLiteral("FROM (emrLancamentoVacina AS LV INNER JOIN emrVacina AS V ON LV.cdVacina = V.cdVacina)"),
                  QStringLiteral("INNER JOIN emrLancamentoVacinaAnimal AS LA ON LV.cdLancamentoVacina = LA.cdLancamentoVacina"),
                  QStringLiteral("WHERE LV.") + FiltroEmpresa()};
    if (CodigoInformado(cdFase)) l << QStringLiteral("AND LV.cdFase = ") + CodigoSQL(cdFase);
    // The comparison is strict, so a period ending on the given date itself counts as over.
    l << QStringLiteral("AND (") + fim + QStringLiteral(")>") + getFormatedDate(data);
    // For sows the launch must be marked for 'M', and flMaternidadeTipoVacina must be NULL, 'A' or
    // 'M'. For any other type the boar's code is used and cdMatriz is ignored.
    if (tipo == QLatin1Char('M'))
        l << QStringLiteral("AND LA.cdMatriz =") + CodigoSQL(cdMatriz)
          << QStringLiteral("AND LV.flTipoAnimal = 'M' AND ((LA.flMaternidadeTipoVacina IS NULL) OR (LA.flMaternidadeTipoVacina IN ('A','M')))");
    else
        l << QStringLiteral("AND LA.cdReprodutor =") + CodigoSQL(cdReprodutor);
    AbreTexto(query, l);
    if (query.IsEmpty()) return {};
    const TvdField f = query.FieldByName(QStringLiteral("dtVencimentoCarencia"));
    // MAX without GROUP BY gives a row even when nothing matched, with NULL in it. The field test
    // is therefore what detects that no period is running.
    return f.IsNull() ? QDate() : f.AsDate();
}

// Returns a select in parentheses, one row per covering, with the boars of mounts 1 to 4 side by
// side and joined in Machos. It carries no alias, so the caller has to add one and can join on
// cdCobertura.
QString TmrCustomSQL::RetornaReprodutoresCobertura(const QString& matrizes) const {
    QString vazio;
    // The test for a mount that did not take place is written differently for each database.
    switch (TipoBanco()) {
    case TvdDBType::vddbtypeFirebird: vazio = QStringLiteral("=''"); break;
    case TvdDBType::vddbtypeMSAccess: vazio = QStringLiteral(" is null"); break;
    default: BancoNaoDefinido(QStringLiteral("vmrMachosdaCobertura"));
    }
    const QString c = GetSQLConcat();
    QString m[5];
    // The index equals the mount number, so m[0] is not used. Max over the group picks the boar of
    // mount k from the covering's rows, turning rows into columns.
    for (int k = 1; k <= 4; ++k) m[k] = QStringLiteral(" Max(IIf(M.nuMonta=%1,R.ID1,'')) ").arg(k);
    QString machos = m[1];
    // The dash is added just before a boar that exists. Mounts by A1 and B2 read "A1-B2", and if
    // mount 2 is missing but 3 was by C3 the text is "A1-C3", without a double dash.
    for (int k = 2; k <= 4; ++k) machos += c + QStringLiteral("   IIF(") + m[k] + vazio + QStringLiteral(",'','-'") + c + m[k] + QStringLiteral(")");
    const bool comMatrizes = !matrizes.trimmed().isEmpty();
    // Filtering by sow needs the covering, which this join adds. The text already contains its
    // WHERE, so the farm condition below continues with "and" in this case and opens with "where"
    // in the other.
    const QString juncao = comMatrizes ? QStringLiteral("INNER JOIN emrCobertura as C ON C.cdCobertura = M.cdCobertura    WHERE C.cdMatriz IN (") +
                                             ListaCodigosSQL(matrizes) + QStringLiteral(")")
                                       : QString();
    return QStringLiteral(" ( SELECT M.cdCobertura, ") + m[1] + QStringLiteral(" AS Macho1, ") + m[2] + QStringLiteral(" AS Macho2, ") + m[3] +
           QStringLiteral(" AS Macho3, ") + m[4] + QStringLiteral(" AS Macho4, ") + machos + QStringLiteral("   AS Machos ") +
           QStringLiteral("   FROM (emrMonta AS M INNER JOIN emrReprodutor AS R ON M.cdReprodutor = R.cdReprodutor) ") + juncao +
           (comMatrizes ? QStringLiteral("   and") : QStringLiteral("  where")) + QStringLiteral(" M.") + FiltroEmpresa() +
           QStringLiteral("   GROUP BY M.cdCobertura ") + QStringLiteral(" ) ");
}
