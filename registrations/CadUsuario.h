#pragma once
// Users and their access rights as the users screen and the user form need them, without
// a window: the item filter of the farm, the display text of an item, the permission rows
// of a user and the tree built from them, and the writes of the user form. Passwords are
// stored only as the login's salted hash.
#include <QChar>
#include <QString>
#include <functional>
#include <vector>

class TvdConnection;

// What decides which access items the farm offers.
struct TConfigFiltroControle {
    QString listaFases;          // the farm's phase codes, "0,1,2,4,7,6"
    bool vendeIngrediente = false;
    bool vendeRacao = false;
    bool producaoRacaoPeloConsumo = false;
    QString flSPS;
    int ultimaFaseLote = 0;      // the last lot phase has no phase transfer to offer
};
// The current farm's settings and its feed mill's answers.
TConfigFiltroControle ConfigFiltroControleGranja();
// "(255,<phases>[,8][,9][,10][,11]) AND NOT(I.cdControle = <last lot phase> AND
// I.deItemAcesso = 'Transferência entre Fases')": appended after "I.cdControle IN ".
QString MontaFiltroControle(const TConfigFiltroControle& config);

// The farm's words that replace the placeholders of the item texts.
struct TTermosItemAcesso {
    QString marra, marraPlural, reprodutor, reprodutorPlural;
    QString flSPS;
};
TTermosItemAcesso TermosItemAcessoGranja();
// The display text of an item: "[gMarra]", "[gMarraPlural]", "[gReprodutor]",
// "[gReprodutorPlural]" and "[Oco/Morte]" replaced, each stretch of text translated without its first
// "&", a blank after "[+]"; any other token (and an unclosed "[") stays as it stands.
QString TraduzItemAcesso(const QString& texto, const TTermosItemAcesso& termos);

// One permission row of a user, in the order of the query (parent, then item).
struct TItemAcesso {
    qint16 cdItemPai = 0;
    qint16 cdItemAcesso = 0;
    QString deItemAcesso;  // already the display text
    bool flPermissao = false;
};
using TTraducaoItem = std::function<QString(const QString&)>;
// The user's rows of the items the filter offers (items reserved to super users never are).
std::vector<TItemAcesso> LeItensAcesso(TvdConnection& conexao, const QString& cdUsuario, const QString& filtro,
                                       const TTraducaoItem& traduz);
// The index of the item in the list; -1 when it is not there.
int IndiceItem(const std::vector<TItemAcesso>& itens, int cdItemAcesso);

// A node of the access tree: only items that have children become nodes.
struct TNoArvoreAcesso {
    int cdItemAcesso = 0;
    int cdItemPai = 0;  // 0 for a root
    QString texto;
};
// The nodes under parent 0 in the order they are added (a parent before its children).
std::vector<TNoArvoreAcesso> MontaArvoreAcesso(const std::vector<TItemAcesso>& itens);

// Writes the permission of one item of a user at once; false when the user has no row for it.
bool GravaPermissao(TvdConnection& conexao, const QString& cdUsuario, int cdItemAcesso, bool permitido);

// What the user form saves.
struct TDadosUsuario {
    QString nome;
    QString senha;  // as typed; empty in an alteration keeps the stored password
    QString flStatus = QStringLiteral("0");
    QString email;
    bool gravaEmail = false;  // only the product's form has the e-mail
};
// An active user of any system has the name, letter case ignored.
bool ExisteNomeUsuario(TvdConnection& conexao, const QString& nome);
// The new user, active, with the password's hash and every access item granted, in one
// transaction (joined when the caller holds one).
void InsereUsuario(TvdConnection& conexao, const QString& cdUsuario, const QString& cdSistema, const TDadosUsuario& dados);
// Rewrites name, status and e-mail; the password only when one was typed. Rights stay.
void AlteraUsuario(TvdConnection& conexao, const QString& cdUsuario, const QString& cdSistema, const TDadosUsuario& dados);
// The user is marked excluded; his row and his rights stay.
void ExcluiUsuario(TvdConnection& conexao, const QString& cdUsuario);
