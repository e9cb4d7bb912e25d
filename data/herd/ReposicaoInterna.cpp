/*
 * Builds and runs the SQL that keeps a breeding animal in step with the movement that took it out
 * of its lot, and answers a few lookups. The matriz flag picks the table and key column through
 * two small helpers, so sows and boars share most of the code. An insert finds the key, writes the
 * row and then stores the movement code on it; later changes and deletions find the animal by that
 * code alone. The caller's query is reused throughout, so whatever it held before a call is lost.
 */
#include "data/herd/ReposicaoInterna.h"

#include "core/herd/LimitesValidacao.h"

#include "core/app/GlobaisGranja.h"
#include "data/herd/mrCustomSQL.h"

#include "core/db/vdQuery.h"
#include "data/herd/LiteraisRebanho.h"

using namespace LiteraisRebanho;

namespace ReposicaoInterna {

namespace {
const QString kNULL = QStringLiteral("NULL");

// Returns text ready to be placed in a statement, with the bare word NULL for a date not given.
QString dataOuNula(const TmrCustomSQL& s, const QDate& d) { return TmrCustomSQL::DataInformada(d) ? s.getFormatedDate(d) : kNULL; }
// Replaces the whole SQL text, so nothing from the query's previous use remains.
void abre(TvdQuery& query, const QStringList& linhas) {
    query.Close();
    query.SQL() = linhas;
    query.Open();
}
QString sn(bool v) { return v ? QStringLiteral("'S'") : QStringLiteral("'N'"); }
QString tabelaAnimal(bool matriz) { return matriz ? QStringLiteral("emrMatriz") : QStringLiteral("emrReprodutor"); }
QString chaveAnimal(bool matriz) { return matriz ? QStringLiteral("cdMatriz") : QStringLiteral("cdReprodutor"); }

// The columns both kinds rewrite in an alteration.
TCamposSQL camposComuns(const TmrCustomSQL& s, const TAnimal& a) {
    // Id1 falls back to Id2 here as it does on insert, so both paths store the same
    // identification: a blank Id1 with Id2 "77" writes 77 in both columns. The farm is not among
    // the columns, so an alteration leaves it unchanged.
    return {{QStringLiteral("cdRaca"), TmrCustomSQL::CodigoOuNulo(a.cdRaca)},
            {QStringLiteral("Id1"), TextoOuNulo(s, Identificacao(a.Id1, a.Id2))},
            {QStringLiteral("Id2"), TextoOuNulo(s, a.Id2.trimmed())},
            {QStringLiteral("dtEntrada"), dataOuNula(s, a.dtEntrada)},
            {QStringLiteral("dtNascimento"), dataOuNula(s, a.dtNascimento)},
            {QStringLiteral("PesoEntrada"), PositivoOuNulo(s, a.PesoEntrada)},
            {QStringLiteral("vlCompra"), PositivoOuNulo(s, a.vlCompra)}};
}
}  // namespace

QString Identificacao(const QString& id1, const QString& id2) {
    return id1.trimmed().isEmpty() ? id2.trimmed() : id1.trimmed();
}

QString InsereAnimal(TvdQuery& query, const TAnimal& a) {
    TmrCustomSQL& s = mrSQLFirebird;
    // The key is taken before the insert because it is needed three times: for the new row, for
    // the link update and as the result. A highest key of 41 gives 42.
    const QString chave = QString::number(s.GetMaxField(query, tabelaAnimal(a.matriz), chaveAnimal(a.matriz)) + 1);
    const QString id1 = Identificacao(a.Id1, a.Id2);
    query.Close();
    if (a.matriz) {
        TmrCustomSQL::TCadastroMatriz m;
        m.cdEmpresa = a.cdEmpresa;
        m.cdEntidade = QStringLiteral("0");
        m.cdRaca = a.cdRaca;
        m.Id1 = id1;
        m.Id2 = a.Id2;
        m.dtEntrada = a.dtEntrada;
        m.dtNascimento = a.dtNascimento;
        m.PesoEntrada = a.PesoEntrada;
        m.vlCompra = a.vlCompra;
        m.flMotivoEntrada = a.flMotivoEntrada;
        m.cdSala = a.cdSala;
        m.nuBaia = a.nuBaia;
        s.InsereCadastroMatriz(query, chave, m);
    } else {
        TmrCustomSQL::TCadastroReprodutor r;
        r.cdEmpresa = a.cdEmpresa;
        r.cdEntidade = QStringLiteral("0");
        r.cdRaca = a.cdRaca;
        r.Id1 = id1;
        r.Id2 = a.Id2;
        r.dtEntrada = a.dtEntrada;
        r.dtNascimento = a.dtNascimento;
        r.PesoEntrada = a.PesoEntrada;
        r.vlCompra = a.vlCompra;
        r.tipoMacho = a.tipoMacho;
        s.InsereCadastroReprodutor(query, chave, r);
    }
    // the registration writers know no movement: the link is set on the row just written
    s.SQLUpdate(query, tabelaAnimal(a.matriz), {{QStringLiteral("cdMovAnimais"), TmrCustomSQL::CodigoSQL(a.cdMovAnimais)}},
              {{chaveAnimal(a.matriz), chave}});
    return chave;
}

// The row is found by its movement, not by its own key, and a.matriz must match the kind already
// stored, because only that kind's table is updated.
void AtualizaAnimal(TvdQuery& query, const TAnimal& a) {
    TmrCustomSQL& s = mrSQLFirebird;
    TCamposSQL c = camposComuns(s, a);
    if (a.matriz) {
        c.append({QStringLiteral("flMotivoEntrada"), s.getFormatedString(QString(a.flMotivoEntrada))});
        c.append({QStringLiteral("cdSala"), TmrCustomSQL::CodigoOuNulo(a.cdSala)});
        c.append({QStringLiteral("nuBaia"), TextoOuNulo(s, a.nuBaia.trimmed())});
    } else {
        // The three flags are written together so that changing the type clears the old one. Type
        // 1 gives N, S, N; a value outside 0 to 2 gives N in all three.
        c.append({QStringLiteral("flUtilizadoEmInseminacao"), sn(a.tipoMacho == 0)});
        c.append({QStringLiteral("flUtilizadoEmMontaNatural"), sn(a.tipoMacho == 1)});
        c.append({QStringLiteral("flRufiao"), sn(a.tipoMacho == 2)});
    }
    query.Close();
    s.SQLUpdate(query, tabelaAnimal(a.matriz), c, {{QStringLiteral("cdMovAnimais"), TmrCustomSQL::CodigoSQL(a.cdMovAnimais)}});
}

void ExcluiAnimal(TvdQuery& query, const QString& cdMovAnimais) {
    TmrCustomSQL& s = mrSQLFirebird;
    const QString mov = TmrCustomSQL::CodigoSQL(cdMovAnimais);
    // The caller gives no kind, so both tables are searched, boars first, and a table without a
    // row for the movement is skipped.
    for (const bool matriz : {false, true}) {
        const QString chave = chaveAnimal(matriz);
        // the animal's row with the referential check of the events that name it
        TvdQuery animal(query.Connection());
        animal.SQL() << QStringLiteral("SELECT ") + chave + QStringLiteral(" FROM ") + tabelaAnimal(matriz) +
                            QStringLiteral(" WHERE cdMovAnimais = ") + mov;
        animal.Open();
        if (animal.IsEmpty()) continue;
        const QString codigo = QString::number(animal.Fields(0).AsInteger());
        // Each entry names a table whose events may refer to the animal. Farrowings are checked
        // only for sows, as a boar has no such entry.
        animal.vdReferentialIntegrity = matriz ? QStringList{QStringLiteral("emrCobertura;cdMatriz;cdMatriz;Cobertura"),
                                                             QStringLiteral("emrParto;cdMatriz;cdMatriz;Parto")}
                                               : QStringList{QStringLiteral("emrCobertura;cdReprodutor;cdReprodutor;Cobertura")};
        // Must run before the deletes below: when it raises, control leaves the function with this
        // animal's rows still in place.
        VerificaIntegridadeReferencial(animal);
        animal.Close();
        query.Close();
        if (matriz) s.SQLDelete(query, QStringLiteral("emrGrupoFormularioMarra"), {{QStringLiteral("cdMarra"), codigo}});
        // Dependent rows go before the animal's own row, which they refer to by its key.
        s.SQLDelete(query, QStringLiteral("emrLancamentoVacinaAnimal"), {{chave, codigo}});
        s.SQLDelete(query, tabelaAnimal(matriz), {{chave, codigo}});
    }
}

bool IdentificacaoEmUso(TvdQuery& query, bool matriz, const QString& cdEmpresa, const QString& id1,
                        const QString& cdMovAnimaisProprio) {
    TmrCustomSQL& s = mrSQLFirebird;
    // A blank identification is never in use, so animals without one do not clash with each other.
    if (id1.trimmed().isEmpty()) return false;
    QStringList l{QStringLiteral("SELECT COUNT(*) FROM ") + tabelaAnimal(matriz),
                  QStringLiteral("WHERE cdEmpresa = ") + TmrCustomSQL::CodigoSQL(cdEmpresa),
                  QStringLiteral("AND TRIM(Id1) = ") + s.getFormatedString(id1.trimmed()),
                  QStringLiteral("AND flSituacao IN ('A','D')")};
    // The IS NULL test is needed because in SQL a comparison with NULL is not true; without it,
    // animals that have no movement would drop out of the count and their identifications would
    // look free.
    if (!cdMovAnimaisProprio.trimmed().isEmpty())
        l << QStringLiteral("AND (cdMovAnimais IS NULL OR cdMovAnimais <> ") + TmrCustomSQL::CodigoSQL(cdMovAnimaisProprio) + QLatin1Char(')');
    abre(query, l);
    const bool r = !query.IsEmpty() && query.Fields(0).AsInteger() > 0;
    query.Close();
    return r;
}

// The query is left open on the row found so that the caller can read the limits from it. The list
// nmTelas must not be empty, since its first entry is read unchecked. The ordering makes the
// choice stable: the lowest cdParamValidacao wins.
bool AbreLimitesTelaCampo(TvdQuery& query, const TLimiteLido& campo) {
    TmrCustomSQL& s = mrSQLFirebird;
    abre(query, {QStringLiteral("SELECT FIRST 1 * FROM emrParamValidacao"),
                      QStringLiteral("WHERE nmTela = ") + s.getFormatedString(campo.nmTelas.first()),
                      QStringLiteral("AND nmCampo = ") + s.getFormatedString(campo.nmCampo), QStringLiteral("ORDER BY cdParamValidacao")});
    return !query.IsEmpty();
}

QDate SaidaHistoricoLote(TvdQuery& query, const QString& cdLote, const QString& cdFase) {
    if (cdLote.trimmed().isEmpty() || cdFase.trimmed().isEmpty()) return {};
    abre(query, {QStringLiteral("SELECT MAX(dtSaida) FROM emrHistoricoLote"), QStringLiteral("WHERE ") + FiltroEmpresa(),
                      QStringLiteral("AND cdLote = ") + TmrCustomSQL::CodigoSQL(cdLote), QStringLiteral("AND cdFase = ") + TmrCustomSQL::CodigoSQL(cdFase)});
    // MAX over no rows still returns one row holding NULL, so the null test is what detects a lot
    // with no exit from the phase.
    const QDate r = query.IsEmpty() || query.Fields(0).IsNull() ? QDate() : query.Fields(0).AsDate();
    query.Close();
    return r;
}

}  // namespace ReposicaoInterna
