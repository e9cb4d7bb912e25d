/*
 * Builds the SELECTs that list states, municipalities, entities and printable form fields, plus
 * one UPDATE for the form fields, and runs several of them on a connection. A builder collects the
 * statement's lines in a QStringList, choosing wild card, alias style and text functions by the
 * connected database, and adds a line for each filter that is filled in. The openers hand that
 * list to AbrePrimeira and leave the rows in the caller's query. No state is kept here between
 * calls, but the form builders read the current farm from vdAplicacao at the moment the text is
 * built.
 */
#include "core/app/vdAplicacao.h"
#include "core/sql/listas/ListasEntidades.h"

#include "core/db/vdConnection.h"
#include "core/sql/listas/ConsultaLista.h"
#include "core/sql/listas/LiteraisLista.h"

#include <QVariant>

namespace ListaSQL {

namespace {

// Separates Firebird from the other non-Access databases; the list by entity type needs this
// because it has a text for Access and Firebird alone.
bool EhFirebird() { return TipoBanco() == TvdDBType::vddbtypeFirebird; }

// Access writes "*" as the LIKE wild card, the others "%".
QString Coringa() { return EhAccess() ? QStringLiteral("*") : QStringLiteral("%"); }

}  // namespace

// The inner join leaves out a state whose cdPais matches no country, even with no filter;
// SQLSelectUFPais keeps such a state.
QStringList SQLUF(const QString& pais) {
    QStringList l{QStringLiteral("SELECT est.*, pai.nmPais"), QStringLiteral("FROM evdUF AS est"),
                  QStringLiteral("INNER JOIN evdPais AS pai"), QStringLiteral("ON est.cdPais = pai.cdPais")};
    if (!pais.isEmpty()) l << QStringLiteral("WHERE pai.cdPais = ") + Codigo(pais);
    return l;
}

// A municipality whose cdUF matches no state drops out through the inner join, while
// SQLSelectMunicipiosEstado keeps it. The order is fixed by name, so a caller that needs another
// order uses that one.
QStringList SQLMunicipios(const QString& uf) {
    QStringList l{QStringLiteral("SELECT mun.*, est.nmUF, est.sigla"), QStringLiteral("FROM evdMunicipio AS mun"),
                  QStringLiteral("INNER JOIN evdUF AS est"), QStringLiteral("ON mun.cdUF = est.cdUF")};
    // Qualified: both tables have cdUF, and Firebird refuses an ambiguous name.
    if (!uf.isEmpty()) l << QStringLiteral("WHERE mun.cdUF = ") + Codigo(uf);
    l << QStringLiteral("ORDER BY mun.nmMunicipio");
    return l;
}

// Reads evdEntidade without a join, so the rows carry only the municipality's code; the place name
// comes from SQLGetLocalidade or SQLSelectEntidadeLocalidade.
QStringList SQLSelectAllEntidades(const TFiltroEntidades& f) {
    // The three databases listed share one text apart from the wild card; any other goes to
    // BancoNaoDefinido before a line is built.
    switch (TipoBanco()) {
    case TvdDBType::vddbtypeMSAccess:
    case TvdDBType::vddbtypeFirebird:
    case TvdDBType::vddbtypeOracle:
        break;
    default:
        BancoNaoDefinido(QStringLiteral("SelectAllEntidades"));
    }
    QStringList l{QStringLiteral("SELECT * FROM evdEntidade")};
    // Both branches write a WHERE, so the filters that follow can start with AND. With no person
    // type the condition holds for every row: LIKE with a lone wild card takes the non-null
    // values, and "is null" takes those LIKE would drop.
    if (!f.tipoPessoa.isEmpty())
        l << QStringLiteral("WHERE flTipoPessoa = ") + Codigo(f.tipoPessoa);
    else
        l << QStringLiteral("WHERE (flTipoPessoa LIKE '") + Coringa() + QStringLiteral("' OR flTipoPessoa is null)");
    // Both bounds are inclusive and compare whole names. With nomeMenor "A" and nomeMaior "M",
    // "Loja" is listed but "Mercado" is not, because it sorts after the bare "M".
    if (!f.nomeMenor.isEmpty()) l << QStringLiteral("AND nmEntidade >= ") + Texto(f.nomeMenor);
    if (!f.nomeMaior.isEmpty()) l << QStringLiteral("AND nmEntidade <= ") + Texto(f.nomeMaior);
    // "agro" becomes "%agro%" ("*agro*" in Access), so the part may stand anywhere in the name. It
    // narrows the bounds above and does not replace them.
    if (!f.parteNome.isEmpty()) l << QStringLiteral("AND nmEntidade LIKE ") + Texto(Coringa() + f.parteNome + Coringa());
    if (!f.municipio.isEmpty()) l << QStringLiteral("AND cdMunicipio = ") + Codigo(f.municipio);
    l << QStringLiteral("ORDER BY nmEntidade");
    return l;
}

// Gives one row per link between an entity and a type, so an entity registered under two types
// comes twice. The right join keeps links whose entity is missing; their E columns are null, so
// they pass only while no person type, name or municipality filter is set.
QStringList SQLSelectEntidadesDoTipo(const QString& tipoEntidade, const TFiltroEntidades& f) {
    QStringList l;
    const bool access = EhAccess();
    // Access and Firebird take the same joins and differ in the AS before table aliases. The
    // brackets are needed because Access wants a chain of joins nested in pairs. Oracle, which
    // SQLSelectAllEntidades accepts, ends in BancoNaoDefinido here.
    if (access) {
        l << QStringLiteral("SELECT E.*,T.nmTipoEntidade")
          << QStringLiteral("FROM (evdEntidade AS E RIGHT JOIN evdEntidadeTipo AS ET")
          << QStringLiteral("ON E.cdEntidade = ET.cdEntidade) INNER JOIN evdTipoEntidade AS T")
          << QStringLiteral("ON T.cdTipoEntidade = ET.cdTipoEntidade");
    } else if (EhFirebird()) {
        l << QStringLiteral("SELECT E.*,T.nmTipoEntidade") << QStringLiteral("FROM (evdEntidade E RIGHT JOIN evdEntidadeTipo ET")
          << QStringLiteral("ON E.cdEntidade = ET.cdEntidade) INNER JOIN evdTipoEntidade T")
          << QStringLiteral("ON T.cdTipoEntidade = ET.cdTipoEntidade");
    } else {
        BancoNaoDefinido(QStringLiteral("SelectEntidadesDoTipo"));
    }
    // "-1" means any person type in this list; SQLSelectAllEntidades would look for it as a code.
    if (f.tipoPessoa.isEmpty() || f.tipoPessoa == QLatin1String("-1"))
        l << QStringLiteral("WHERE (E.flTipoPessoa LIKE '") + Coringa() + QStringLiteral("' OR E.flTipoPessoa is null)");
    else
        l << QStringLiteral("WHERE E.flTipoPessoa = ") + Codigo(f.tipoPessoa);
    if (!tipoEntidade.isEmpty()) l << QStringLiteral("AND ET.cdTipoEntidade = ") + Codigo(tipoEntidade);
    // Access compares text without regard to case, so names go in as they are. Elsewhere both the
    // column and the text pass through UPPER, or "agro" would miss "Agro Sul"; change the two
    // sides together.
    if (access) {
        if (!f.nomeMenor.isEmpty()) l << QStringLiteral("AND E.nmEntidade >= ") + Texto(f.nomeMenor);
        if (!f.nomeMaior.isEmpty()) l << QStringLiteral("AND E.nmEntidade <= ") + Texto(f.nomeMaior);
        if (!f.parteNome.isEmpty()) l << QStringLiteral("AND E.nmEntidade LIKE ") + Texto('*' + f.parteNome + '*');
    } else {
        if (!f.nomeMenor.isEmpty()) l << QStringLiteral("AND UPPER(E.nmEntidade) >= UPPER(") + Texto(f.nomeMenor) + ')';
        if (!f.nomeMaior.isEmpty()) l << QStringLiteral("AND UPPER(E.nmEntidade) <= UPPER(") + Texto(f.nomeMaior) + ')';
        if (!f.parteNome.isEmpty())
            l << QStringLiteral("AND UPPER(E.nmEntidade) LIKE UPPER(") + Texto('%' + f.parteNome + '%') + ')';
    }
    if (!f.municipio.isEmpty()) l << QStringLiteral("AND E.cdMunicipio = ") + Codigo(f.municipio);
    l << QStringLiteral("ORDER BY T.nmTipoEntidade,E.nmEntidade");
    return l;
}

// The column order matters to GetLocalidade, which reads the municipality at 0 and the
// abbreviation at 1. The joins give no row when the entity has no municipality or the municipality
// has no state.
QStringList SQLGetLocalidade(const QString& entidade) {
    const QString cd = Codigo(entidade);
    switch (TipoBanco()) {
    case TvdDBType::vddbtypeMSAccess:
        return {QStringLiteral("SELECT M.nmMunicipio,U.Sigla FROM"), QStringLiteral("(evdMunicipio AS M INNER JOIN evdUF AS U"),
                QStringLiteral("ON M.cdUF = U.cdUF) INNER JOIN evdEntidade AS E"),
                QStringLiteral("ON M.cdMunicipio = E.cdMunicipio"), QStringLiteral("WHERE cdEntidade = ") + cd};
    case TvdDBType::vddbtypeFirebird:
        return {QStringLiteral("SELECT M.nmMunicipio,U.Sigla FROM"), QStringLiteral("(evdMunicipio M INNER JOIN evdUF U"),
                QStringLiteral("ON M.cdUF = U.cdUF) INNER JOIN evdEntidade E"),
                QStringLiteral("ON M.cdMunicipio = E.cdMunicipio"), QStringLiteral("WHERE cdEntidade = ") + cd};
    // Here the joins are written as WHERE conditions, with the same rows as the inner joins of the
    // other two texts.
    case TvdDBType::vddbtypeOracle:
        return {QStringLiteral("SELECT M.nmMunicipio, U.Sigla"), QStringLiteral("FROM evdMunicipio M, evdUF U, evdEntidade E"),
                QStringLiteral("WHERE M.cdUF = U.cdUF"), QStringLiteral("AND M.cdMunicipio = E.cdMunicipio"),
                QStringLiteral("AND cdEntidade = ") + cd};
    default:
        // No value is returned after this call, so the function relies on BancoNaoDefinido not
        // coming back.
        BancoNaoDefinido(QStringLiteral("GetLocalidade"));
    }
}

// With left joins throughout, an entity without a municipality still comes, its place columns
// null. A country, state or municipality filter then drops it, because null never equals a code.
QStringList SQLSelectEntidadeLocalidade(const QString& pais, const QString& uf, const QString& municipio,
                                        const QString& tipoPessoa, const QString& situacao, int ordem) {
    QStringList l;
    // The tail of the nested join, shared by both texts below. Each text opens two brackets,
    // before evdMunicipio and before evdUF, and these lines close them from the inside out:
    // country to state, state to municipality, then the whole to the entity. A further table would
    // have to be added to both halves.
    const QStringList juncoes{QStringLiteral("                      LEFT JOIN evdPais AS P"),
                              QStringLiteral("                      ON U.cdPais = P.cdPais)"),
                              QStringLiteral("           ON M.cdUF = U.cdUF)"), QStringLiteral("ON E.cdMunicipio = M.cdMunicipio")};
    // Access returns the columns of all four tables through "*", while the other text lists E.*
    // and three names. A field meant to be read under both must be added to the second list.
    if (EhAccess()) {
        l << QStringLiteral("SELECT *, IIF(flTipoPessoa = \"1\",\"Pessoa Física\",\"Pessoa Jurídica\") AS TipoPessoa")
          << QStringLiteral("FROM evdEntidade AS E") << QStringLiteral("LEFT JOIN (evdMunicipio AS M")
          << QStringLiteral("           LEFT JOIN (evdUF AS U") << juncoes;
    } else {
        l << QStringLiteral("SELECT E.*, M.nmMunicipio, U.nmUF, P.nmPais, ")
          << QStringLiteral("CASE WHEN flTipoPessoa = '1' THEN 'Pessoa Física' ELSE 'Pessoa Jurídica' END AS TipoPessoa")
          << QStringLiteral("FROM evdEntidade E") << QStringLiteral("LEFT JOIN (evdMunicipio M")
          << QStringLiteral("           LEFT JOIN (evdUF U") << juncoes;
    }
    // Gives the optional filters a WHERE to follow, and keeps entities with no person type from
    // being labelled "Pessoa Jurídica" by the IIF or CASE above.
    l << QStringLiteral("WHERE E.flTipoPessoa IS NOT NULL");
    if (!pais.isEmpty()) l << QStringLiteral("AND P.cdPais = ") + Codigo(pais);
    if (!uf.isEmpty()) l << QStringLiteral("AND U.cdUF = ") + Codigo(uf);
    if (!municipio.isEmpty()) l << QStringLiteral("AND M.cdMunicipio = ") + Codigo(municipio);
    if (!tipoPessoa.isEmpty()) l << QStringLiteral("AND E.flTipoPessoa = ") + Texto(tipoPessoa);
    if (!situacao.isEmpty()) l << QStringLiteral("AND E.flSituacao = ") + Texto(situacao);
    if (ordem == 0) l << QStringLiteral("ORDER BY E.cdEntidade");
    else if (ordem == 1) l << QStringLiteral("ORDER BY E.nmEntidade");
    return l;
}

// The estado column joins name and abbreviation, as in "Paraná - PR", with the operator Concat
// gives for the connected database.
QStringList SQLSelectMunicipiosEstado(const QString& pais, const QString& uf, int ordem) {
    QStringList l{QStringLiteral("SELECT M.*, (U.nmUf") + Concat() + QStringLiteral("' - '") + Concat() +
                      QStringLiteral("U.sigla) as estado,"),
                  QStringLiteral("P.nmPais, U.nmUF"),
                  QStringLiteral("FROM evdMunicipio AS M"),
                  QStringLiteral("LEFT JOIN (evdUF AS U"),
                  QStringLiteral("           LEFT JOIN evdPais AS P"),
                  QStringLiteral("           ON U.cdPais = P.cdPais)"),
                  QStringLiteral("ON M.cdUF = U.cdUF")};
    if (!pais.isEmpty()) l << QStringLiteral("WHERE P.cdPais = ") + Codigo(pais);
    // The state filter opens the WHERE when it stands alone and continues it with AND when the
    // country filter came first.
    if (!uf.isEmpty()) l << (pais.isEmpty() ? QStringLiteral("WHERE ") : QStringLiteral("AND ")) + QStringLiteral("U.cdUF = ") + Codigo(uf);
    if (ordem == 0) l << QStringLiteral("ORDER BY P.nmPais, U.nmUF, M.cdMunicipio");
    else if (ordem == 1) l << QStringLiteral("ORDER BY P.nmPais, U.nmUF, M.nmMunicipio");
    return l;
}

QStringList SQLSelectUFPais(const QString& pais, int ordem) {
    QStringList l{QStringLiteral("SELECT U.*, P.nmPais"), QStringLiteral("FROM evdUF AS U"), QStringLiteral("LEFT JOIN evdPais AS P"),
                  QStringLiteral("ON U.cdPais = P.cdPais")};
    if (!pais.isEmpty()) l << QStringLiteral("WHERE P.cdPais = ") + Codigo(pais);
    if (ordem == 0) l << QStringLiteral("ORDER BY U.cdUF");
    else if (ordem == 1) l << QStringLiteral("ORDER BY U.nmUF");
    return l;
}

QStringList SQLContaFormularios() { return {QStringLiteral("SELECT COUNT(cdFormulario) AS Total"), QStringLiteral("FROM evdFormulario")}; }

// A form with no field rows for the current farm does not appear. The order keeps the fields of
// one form together, so a reader can go through the rows and start a new form when cdFormulario
// changes.
QStringList SQLSelectFormularios() {
    return {QStringLiteral("SELECT F.cdFormulario, C.cdFormularioCampo, F.stTitulo, C.stCaptionGrupo,"),
            QStringLiteral("C.stCaption, C.stField, C.stDescricao, C.nuLarguraMinima, C.nuPercentLargura,"),
            QStringLiteral("C.nuFrequenciaLinha, C.flObrigatorio, C.flVisivelInterface,"),
            QStringLiteral("C.flVisivelImpressao, C.nuGrupoVisivel, C.stValorExemplo"),
            QStringLiteral("FROM evdFormulario F, evdFormularioCampo C"),
            QStringLiteral("WHERE C.cdEmpresa = ") + Codigo(vdAplicacao.GetEmpresa()),
            QStringLiteral("AND C.cdFormulario = F.cdFormulario"),
            QStringLiteral("ORDER BY C.cdFormulario, C.cdFormularioCampo")};
}

// Sets the flag on every field of the form at once: with fields 1, 2 and 3 and camposImpressos {1,
// 3} they become S, N, S. Callers therefore pass the full set of printed fields, not just the
// changed ones. The cdEmpresa condition leaves other farms' layouts alone.
QStringList SQLAtualizaVisibilidadeImpressao(const QString& formulario, const QList<int>& camposImpressos) {
    return {QStringLiteral("UPDATE evdFormularioCampo"),
            QStringLiteral("SET flVisivelImpressao = IIF(cdFormularioCampo IN ") + ListaCodigos(camposImpressos) +
                QStringLiteral(", 'S', 'N')"),
            QStringLiteral("WHERE cdEmpresa = ") + Codigo(vdAplicacao.GetEmpresa()),
            QStringLiteral("AND cdFormulario = ") + Codigo(formulario)};
}

bool AbreUF(TvdConnection& conexao, QSqlQuery& consulta, const QString& pais) {
    return AbrePrimeira(conexao, SQLUF(pais), consulta);
}

bool AbreMunicipios(TvdConnection& conexao, QSqlQuery& consulta, const QString& uf) {
    return AbrePrimeira(conexao, SQLMunicipios(uf), consulta);
}

bool SelectAllEntidades(TvdConnection& conexao, QSqlQuery& consulta, const TFiltroEntidades& filtro) {
    return AbrePrimeira(conexao, SQLSelectAllEntidades(filtro), consulta);
}

bool SelectEntidadesDoTipo(TvdConnection& conexao, QSqlQuery& consulta, const QString& tipoEntidade,
                           const TFiltroEntidades& filtro) {
    return AbrePrimeira(conexao, SQLSelectEntidadesDoTipo(tipoEntidade, filtro), consulta);
}

// "Toledo" and "PR" give "Toledo / PR". When no row opens, as for an entity without a
// municipality, the result is an empty string.
QString GetLocalidade(TvdConnection& conexao, const QString& entidade) {
    QSqlQuery q;
    if (!AbrePrimeira(conexao, SQLGetLocalidade(entidade), q)) return {};
    QString resultado;
    const QString municipio = q.value(0).toString();
    const QString sigla = q.value(1).toString();
    if (!municipio.isEmpty()) resultado = municipio;
    if (!sigla.isEmpty()) resultado += QStringLiteral(" / ") + sigla;
    return resultado;
}

// The count runs in its own query, so consulta is free for the layout. If the count cannot be read
// the result is 0, and the layout is opened all the same.
int SelectFormularios(TvdConnection& conexao, QSqlQuery& consulta) {
    QSqlQuery total;
    const int n = AbrePrimeira(conexao, SQLContaFormularios(), total) ? total.value(0).toInt() : 0;
    consulta = Abre(conexao, SQLSelectFormularios());
    return n;
}

// The lines are joined with line breaks, which keep the last word of one from running into the
// first of the next.
void AtualizaVisibilidadeImpressao(TvdConnection& conexao, const QString& formulario, const QList<int>& camposImpressos) {
    conexao.ExecutaComando(SQLAtualizaVisibilidadeImpressao(formulario, camposImpressos).join('\n'));
}

}  // namespace ListaSQL
