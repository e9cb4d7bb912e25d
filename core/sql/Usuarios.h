#pragma once
// Users, access items and the change log: the queries of the login, of the main
// window's access rights and of the rights screens, and the change-log row every
// insert, alteration and exclusion writes. The dialect follows vdAplicacao's database
// kind (Firebird runs; the Access text is kept for the conversion and tested as text).
//
// Values reach the SQL text only through QuotaTextoUsuarios, which is TextoSQL
// (apostrophes doubled).
#include <QDateTime>
#include <QSqlQuery>
#include <QString>
#include <vector>

class TvdConnection;

QString QuotaTextoUsuarios(const QString& valor);
QString LiteralBooleanoUsuarios(bool valor);  // 'S'/'N' on Firebird, TRUE/FALSE on Access

// One row of evdUsuario as the login reads it.
struct TUsuario {
    QString cdUsuario;
    QString nmUsuario;
    QString deSenha;
    bool flCifrada = false;
    QString flStatus;
    QString flAtivo;
    QString cdEmpresa;
    QString flLogado;
    QDateTime dtUltimoAcesso;
    QString nuComputador;
    QString nmWinUser;
    bool Administrador() const { return flStatus.trimmed() == QLatin1String("1") || cdUsuario == QLatin1String("0"); }
};

// The users of a system by name, stored password, farm and active flag (blank parts
// are left out); with both name and password blank, only users above code 0.
QString SQLSelectUsuarios(const QString& cdSistema, const QString& nome, const QString& senha,
                          const QString& cdEmpresa, const QString& ativo);
std::vector<TUsuario> SelectUsuarios(TvdConnection& conexao, const QString& cdSistema, const QString& nome,
                                     const QString& senha = {}, const QString& cdEmpresa = {},
                                     const QString& ativo = QStringLiteral("S"));
// Null when the code is not in evdUsuario.
bool LeUsuario(TvdConnection& conexao, const QString& cdUsuario, TUsuario& usuario);

// The items denied to the user in the current system: not permitted, or reserved for the administrator.
QString SQLSelectAutorizacaoUsuario(const QString& cdUsuario, const QString& cdSistema);
QSqlQuery SelectAutorizacaoUsuario(TvdConnection& conexao, const QString& cdUsuario);

// A user's access rows for the rights screens; the control codes are a parenthesised list.
QString SQLSelectAcessoUsuario(const QString& cdUsuario, const QString& cdItemPai, const QString& controles,
                               bool comFilhos);
QSqlQuery SelectAcessoUsuario(TvdConnection& conexao, const QString& cdUsuario, const QString& cdItemPai,
                              const QString& controles, bool comFilhos);

// A permitted row of every access item for a new user.
QString SQLConcedeTodosAcessos(const QString& cdUsuario);
void ConcedeTodosAcessos(TvdConnection& conexao, const QString& cdUsuario);

// The first `quantidade` access-item codes as four-digit texts (column Valor).
QString SQLSelectCodigosItemAcesso(int quantidade);
QSqlQuery SelectCodigosItemAcesso(TvdConnection& conexao, int quantidade);

// The access tree of up to four levels with the user's permissions.
QString SQLSelectArvoreAcesso(const QString& cdUsuario);
QSqlQuery SelectArvoreAcesso(TvdConnection& conexao, const QString& cdUsuario);

// Whether the current user may use one item: no item or no row for it allows; a row
// says; a database that cannot be read refuses.
bool TemPermissao(TvdConnection& conexao, const QString& cdItemAcesso);

// Turns the passwords still stored in the clear or ciphered into hashes and makes room
// for them in deSenha; the number of rows converted. Never reports errors.
int CriptografaSenhas(TvdConnection& conexao);
// Stores a new hash for the user (a bound value, so the hash reaches no SQL log).
bool GravaHashSenhaUsuario(TvdConnection& conexao, const QString& cdUsuario, const QString& hash);

// The program's version written into every change-log row.
void DefineVersaoLog(const QString& versao);
QString VersaoLog();

// One change-log row; written only when the user exists.
QString SQLGravaLog(const QString& cdEmpresa, const QString& informacao, const QString& guid,
                    const QString& valorPK, const QString& tabela, const QString& form, const QString& operacao,
                    const QString& cdUsuario, const QDateTime& quando);
void GravaLog(TvdConnection& conexao, const QString& cdEmpresa, const QString& informacao, const QString& guid,
              const QString& valorPK, const QString& tabela, const QString& form, const QString& operacao,
              const QString& cdUsuario);

// A record's GUID and the text of its other fields ("FIELD:value;", at most 255
// characters) for the change log. The key value is a literal (a number or a quoted
// text); anything else is quoted here. Table and key field must be plain names.
void RetornaGuidRegistro(TvdConnection& conexao, const QString& tabela, QString& informacao, QString& guid,
                         const QString& valorPK, const QString& campoChave);

void GravaDataUltimoBackup(TvdConnection& conexao, const QString& valorPK);
void GravaInicioBackup(TvdConnection& conexao, const QString& valorPK);

// The database server's date and time; invalid when it cannot be read.
QDateTime GetDataHoraServidor(TvdConnection& conexao);

// Whether the user is granted the farm's access item (2000 + farm).
QString SQLRetornaGranjasUsuario(const QString& cdUsuario, const QString& cdSistema, const QString& cdEmpresa);
bool RetornaGranjasUsuario(TvdConnection& conexao, const QString& cdUsuario, const QString& cdSistema,
                           const QString& cdEmpresa);

// Login state of evdUsuario: logged in now on this computer, or logged out.
void RegistraLoginUsuario(TvdConnection& conexao, const QString& cdUsuario, const QString& nuComputador,
                          const QString& nmWinUser);
void RegistraSaidaUsuario(TvdConnection& conexao, const QString& cdUsuario);

// Login from the operating-system account: configured by emrConfig.FLLoginADWindows.
bool UsaLoginADWindows(TvdConnection& conexao);
QString RetornaUsuarioWindows(TvdConnection& conexao, const QString& nomeConta);
bool PodeEntrarGranja(TvdConnection& conexao, const QString& cdUsuario, const QString& cdEmpresa);
