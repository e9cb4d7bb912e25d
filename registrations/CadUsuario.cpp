/*
 * Reads the access items a user can have, arranges them as a tree, and writes users, passwords and
 * single permissions. The farm's settings pass through ConfigFiltroControleGranja and
 * MontaFiltroControle to become a filter text that LeItensAcesso can take, while TraduzItemAcesso,
 * given the farm's terms, can serve as its text callback. MontaArvoreAcesso then works on the
 * loaded list alone, without the database. Each write opens its own TEscopoTransacao and commits
 * as its last database step, so an exception on the way skips the commit.
 */
#include "registrations/CadUsuario.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/EscopoTransacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/herd/Fases.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/Usuarios.h"
#include "core/sql/listas/LiteraisLista.h"
#include "core/sql/vdCustomSQL.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "core/util/SenhaUsuario.h"
#include "data/feedmill/ConfiguracaoFabrica.h"

#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

TConfigFiltroControle ConfigFiltroControleGranja() {
    TConfigFiltroControle c;
    c.listaFases = RetornaListaFases();
    c.vendeIngrediente = ConfiguracaoFabrica.VendeIngrediente;
    c.vendeRacao = ConfiguracaoFabrica.VendeRacao;
    c.producaoRacaoPeloConsumo = ContextoGranja.flProducaoRacaoPeloConsumo;
    c.flSPS = ContextoGranja.flSPS;
    c.ultimaFaseLote = RetornaUltimaFaseLote();
    return c;
}

// The fixed 255 keeps the IN list from ever being empty, which would be invalid SQL. Code 10 is
// added when its flag is off, unlike 8 and 9. With phases "0,1,2", only vendeRacao and
// producaoRacaoPeloConsumo set and a blank flSPS, the list is "(255,0,1,2,9)".
QString MontaFiltroControle(const TConfigFiltroControle& c) {
    QString lista = QStringLiteral("(255");
    if (!c.listaFases.trimmed().isEmpty()) lista += QLatin1Char(',') + c.listaFases.trimmed();
    if (c.vendeIngrediente) lista += QStringLiteral(",8");
    if (c.vendeRacao) lista += QStringLiteral(",9");
    if (!c.producaoRacaoPeloConsumo) lista += QStringLiteral(",10");
    if (c.flSPS.trimmed() == QLatin1String("D")) lista += QStringLiteral(",11");
    lista += QLatin1Char(')');
    // The transfer item is recognised by its stored text, so this literal must stay untranslated
    // and equal to deItemAcesso.
    return lista + QStringLiteral(" AND NOT(I.cdControle = ") + QString::number(c.ultimaFaseLote) +
           QStringLiteral("         AND I.deItemAcesso = ") + TextoSQL(QStringLiteral("Transferência entre Fases")) +
           QLatin1Char(')');
}

TTermosItemAcesso TermosItemAcessoGranja() {
    TTermosItemAcesso t;
    const TTermoCategoria marra = ContextoGranja.Termo(1), reprodutor = ContextoGranja.Termo(3);
    t.marra = marra.singular;
    t.marraPlural = marra.plural;
    t.reprodutor = reprodutor.singular;
    t.reprodutorPlural = reprodutor.plural;
    t.flSPS = ContextoGranja.flSPS;
    return t;
}

namespace {

// An unknown token comes back unchanged. TraduzItemAcesso relies on that: when the result equals
// the token it is copied without translation.
QString substituiToken(const QString& token, const TTermosItemAcesso& t) {
    if (token == QLatin1String("[Oco/Morte]")) {
        const QString sps = t.flSPS.trimmed();
        return sps == QLatin1String("H") || sps == QLatin1String("T") ? QStringLiteral("Morte") : QStringLiteral("Ocorrência");
    }
    if (token == QLatin1String("[gReprodutor]")) return t.reprodutor;
    if (token == QLatin1String("[gReprodutorPlural]")) return t.reprodutorPlural;
    if (token == QLatin1String("[gMarra]")) return t.marra;
    if (token == QLatin1String("[gMarraPlural]")) return t.marraPlural;
    return token;
}

// Stretches can be empty, for instance between two adjacent tokens, and these skip the
// translation.
QString peca(const QString& texto) { return texto.isEmpty() ? texto : SemAtalho(Traduz(texto)); }

}  // namespace

// The text is cut into plain stretches and tokens, each handled apart. With marra "Leitoa", "[+]
// [gMarra] nova" first yields "[+]" and one blank, then "Leitoa", then " nova", giving "[+] Leitoa
// nova" if the translation leaves the words as they are.
QString TraduzItemAcesso(const QString& texto, const TTermosItemAcesso& termos) {
    // Each pass consumes the text up to the end of a token, so the walk always ends.
    QString resultado, resto = texto;
    while (true) {
        const int abre = resto.indexOf(QLatin1Char('['));
        if (abre < 0) return resultado + peca(resto);
        const int fecha = resto.indexOf(QLatin1Char(']'), abre);
        const QString token = fecha < 0 ? resto.mid(abre) : resto.mid(abre, fecha - abre + 1);
        resultado += peca(resto.left(abre));
        if (fecha < 0) return resultado + token;  // an unclosed "[" stays as typed
        const QString novo = substituiToken(token, termos);
        resultado += novo == token ? token : peca(novo);
        resto = resto.mid(fecha + 1);
        if (token == QLatin1String("[+]")) {
            // All the blanks that follow in the text are dropped after this one is added, so
            // exactly one remains however many were stored.
            resultado += QLatin1Char(' ');
            while (resto.startsWith(QLatin1Char(' '))) resto.remove(0, 1);
        }
    }
}

std::vector<TItemAcesso> LeItensAcesso(TvdConnection& conexao, const QString& cdUsuario, const QString& filtro,
                                       const TTraducaoItem& traduz) {
    std::vector<TItemAcesso> itens;
    QSqlQuery q = SelectAcessoUsuario(conexao, cdUsuario, QString(), filtro, false);
    // The column positions are looked up once here rather than by name for each row.
    const QSqlRecord r = q.record();
    const int iPai = r.indexOf(QStringLiteral("cdItemPai")), iItem = r.indexOf(QStringLiteral("cdItemAcesso")),
              iTexto = r.indexOf(QStringLiteral("deItemAcesso")), iPerm = r.indexOf(QStringLiteral("flPermissao"));
    // The permission is the text 'S' or another value under Firebird and a boolean elsewhere, so
    // the reading below must follow the database type.
    const bool firebird = vdAplicacao.GetvdDBType() == TvdDBType::vddbtypeFirebird;
    while (q.next()) {
        TItemAcesso i;
        i.cdItemPai = static_cast<qint16>(q.value(iPai).toInt());
        i.cdItemAcesso = static_cast<qint16>(q.value(iItem).toInt());
        const QString texto = q.value(iTexto).toString().trimmed();
        // An empty callback is allowed and leaves the trimmed stored text.
        i.deItemAcesso = traduz ? traduz(texto) : texto;
        const QVariant p = q.value(iPerm);
        i.flPermissao = firebird ? p.toString().trimmed() == QLatin1String("S") : p.toBool();
        itens.push_back(i);
    }
    return itens;
}

int IndiceItem(const std::vector<TItemAcesso>& itens, int cdItemAcesso) {
    for (size_t i = 0; i < itens.size(); ++i)
        if (itens[i].cdItemAcesso == cdItemAcesso) return int(i);
    return -1;
}

// The first pass collects every code used as a parent, and the walk from 0 keeps only items in
// that set. With items 10 under 0, 11 under 10 and 12 under 0, the set is {0, 10} and only 10
// becomes a node. Siblings keep the order of the list, and an item whose chain of parents does not
// reach 0 is left out.
std::vector<TNoArvoreAcesso> MontaArvoreAcesso(const std::vector<TItemAcesso>& itens) {
    QSet<int> pais;
    for (const TItemAcesso& i : itens) pais.insert(i.cdItemPai);
    std::vector<TNoArvoreAcesso> nos;
    QSet<int> vistos;  // an item naming itself (or a loop) is added once
    // Held in a std::function so that the lambda can call itself for the next level.
    std::function<void(int)> filhos = [&](int pai) {
        for (const TItemAcesso& i : itens) {
            if (i.cdItemPai != pai || !pais.contains(i.cdItemAcesso) || vistos.contains(i.cdItemAcesso)) continue;
            // Marked before descending: a loop that leads back here finds the item already seen,
            // and the recursion ends.
            vistos.insert(i.cdItemAcesso);
            nos.push_back({i.cdItemAcesso, i.cdItemPai, i.deItemAcesso});
            filhos(i.cdItemAcesso);
        }
    };
    filhos(0);
    return nos;
}

bool GravaPermissao(TvdConnection& conexao, const QString& cdUsuario, int cdItemAcesso, bool permitido) {
    TEscopoTransacao escopo(conexao);
    const QString chaveUsuario = ListaSQL::Codigo(cdUsuario), chaveItem = QString::number(cdItemAcesso);
    // An UPDATE that matches no row is no error in SQL, so the row is looked up first to be able
    // to answer false. A missing row is not created.
    const bool existe = conexao
                            .Executa(QStringLiteral("SELECT cdItemAcesso FROM evdAcessoUsuario WHERE cdUsuario = ") + chaveUsuario +
                                     QStringLiteral(" AND cdItemAcesso = ") + chaveItem)
                            .next();
    if (!existe) return false;
    TvdQuery q(&conexao);
    vdCustomSQL.SQLUpdate(q, QStringLiteral("evdAcessoUsuario"), {{QStringLiteral("flPermissao"), LiteralBooleanoUsuarios(permitido)}},
                          {{QStringLiteral("cdUsuario"), chaveUsuario}, {QStringLiteral("cdItemAcesso"), chaveItem}});
    escopo.Commit();
    return true;
}

// Both sides go through the same upper-case expression, so the database folds the column and the
// typed name alike.
bool ExisteNomeUsuario(TvdConnection& conexao, const QString& nome) {
    return conexao
        .Executa(QStringLiteral("SELECT cdUsuario FROM evdUsuario WHERE ") + vdCustomSQL.getFormatedUpper(QStringLiteral("nmUsuario")) +
                 QStringLiteral(" = ") + vdCustomSQL.getFormatedUpper(TextoSQL(nome.trimmed())) +
                 QStringLiteral(" AND flAtivo = 'S'"))
        .next();
}

namespace {

// Failures are thrown, not returned, so the caller never reaches its Commit. The length check
// comes first and its own message is passed on; a failed hash and a failed write share the second
// message.
void gravaSenha(TvdConnection& conexao, const QString& cdUsuario, const QString& senha) {
    const QString erro = ConfereTamanhoSenha(senha);
    if (!erro.isEmpty()) throw EvdErro(erro);
    const QString hash = GeraHashSenha(senha);
    if (hash.isEmpty() || !GravaHashSenhaUsuario(conexao, cdUsuario, hash))
        throw EvdErro(QStringLiteral("Não foi possível gravar a senha do usuário."));
}

QString email(const TDadosUsuario& d) { return TextoOuNuloSQL(d.email); }

// Only the first character is kept: " 12 " is stored as '1', and a blank status as '0'.
QString status(const TDadosUsuario& d) {
    return TextoSQL(d.flStatus.trimmed().isEmpty() ? QStringLiteral("0") : d.flStatus.trimmed().left(1));
}

}  // namespace

void InsereUsuario(TvdConnection& conexao, const QString& cdUsuario, const QString& cdSistema, const TDadosUsuario& d) {
    // Refused before the transaction opens, so nothing has been written yet.
    if (d.senha.isEmpty()) throw EvdErro(QStringLiteral("O usuário precisa de uma senha."));
    TEscopoTransacao escopo(conexao);
    TvdQuery q(&conexao);
    const QString cd = ListaSQL::Codigo(cdUsuario);
    vdCustomSQL.SQLInsert(q, QStringLiteral("evdUsuario"),
                          {{QStringLiteral("cdUsuario"), cd},
                           {QStringLiteral("cdSistema"), ListaSQL::Codigo(cdSistema)},
                           {QStringLiteral("nmUsuario"), TextoSQL(d.nome.trimmed())},
                           {QStringLiteral("flStatus"), status(d)},
                           {QStringLiteral("flAtivo"), QStringLiteral("'S'")},
                           {QStringLiteral("email"), email(d)}});
    // The password and the rights belong to the row inserted above, so they follow it. If either
    // throws, the new user is not committed.
    gravaSenha(conexao, cd, d.senha);
    ConcedeTodosAcessos(conexao, cd);
    escopo.Commit();
}

void AlteraUsuario(TvdConnection& conexao, const QString& cdUsuario, const QString& cdSistema, const TDadosUsuario& d) {
    TEscopoTransacao escopo(conexao);
    TvdQuery q(&conexao);
    const QString cd = ListaSQL::Codigo(cdUsuario);
    TCamposSQL campos{{QStringLiteral("cdSistema"), ListaSQL::Codigo(cdSistema)},
                      {QStringLiteral("nmUsuario"), TextoSQL(d.nome.trimmed())},
                      {QStringLiteral("flStatus"), status(d)}};
    // A form without the e-mail field leaves gravaEmail false, and the stored address is then not
    // overwritten with NULL.
    if (d.gravaEmail) campos << TCampoSQL{QStringLiteral("email"), email(d)};
    vdCustomSQL.SQLUpdate(q, QStringLiteral("evdUsuario"), campos, {{QStringLiteral("cdUsuario"), cd}});
    if (!d.senha.isEmpty()) gravaSenha(conexao, cd, d.senha);
    escopo.Commit();
}

// ExisteNomeUsuario looks only at rows with flAtivo 'S', so the name of an excluded user can be
// given to a new one.
void ExcluiUsuario(TvdConnection& conexao, const QString& cdUsuario) {
    TEscopoTransacao escopo(conexao);
    TvdQuery q(&conexao);
    vdCustomSQL.SQLUpdate(q, QStringLiteral("evdUsuario"), {{QStringLiteral("flAtivo"), QStringLiteral("'N'")}},
                          {{QStringLiteral("cdUsuario"), ListaSQL::Codigo(cdUsuario)}});
    escopo.Commit();
}
