/*
 * Holds the application object and connects it to the core's hooks during static initialisation.
 * The session lives in this object, while the current farm lives in ContextoGranja and is only
 * passed through. The access list holds what the user may not do, sorted without regard to case so
 * that lookups can use a binary search. Database paths are cut out of the shared connection's
 * connection string.
 */
#include "core/app/vdAplicacao.h"

#include "core/app/ConfiguracaoAplicacao.h"
#include "core/app/GlobaisGranja.h"
#include "core/util/Pastas.h"
#include "core/db/MetodosBanco.h"
#include "core/db/vdConnection.h"
#include "core/text/Traduz.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <stdexcept>

// Must stay above ligadoAoCore: within one translation unit, objects are initialised in order of
// definition, and the initialiser below uses this one.
TvdAplicacao vdAplicacao;
// Core code reads the program's session through Sessao(), opens connections through the
// connection hooks and translates through Traduz's hook: all are this object's, handed
// over here, so core/util, core/db and core/text never include the application object.
[[maybe_unused]] static const bool ligadoAoCore = [] {
    DefineSessao(vdAplicacao.SessaoAtual());
    vdAplicacao.SessaoAtual().empresaAtual = [] { return ContextoGranja.cdEmpresa; };
    TGanchosConexao conexao;
    // All three hooks must be set, since calling an empty std::function throws. The lambdas read
    // the members at call time, so the start-up can assign them after this registration.
    conexao.definidos = [] {
        return vdAplicacao.OnAbrirConexao && vdAplicacao.OnConfigurarConexao && vdAplicacao.OnConfigurarConexaoDemo;
    };
    conexao.abrir = [](TvdConnection& c) { vdAplicacao.OnAbrirConexao(c); };
    conexao.configurar = [](TvdConnection& c) { vdAplicacao.OnConfigurarConexao(c); };
    conexao.configurarDemo = [](TvdConnection& c) { vdAplicacao.OnConfigurarConexaoDemo(c); };
    conexao.stringConexaoModelo = [] { return vdAplicacao.StringConexaoModelo; };
    conexao.conexaoConfigurada = [] { return TConfiguracaoAplicacao::Conexao(); };
    conexao.bdConfigExistia = [] { return TConfiguracaoAplicacao::BDConfigExistia(); };
    DefineGanchosConexao(std::move(conexao));
    DefineGanchoTraducao([](const QString& texto, const QString& chave, QString& resultado) {
        // Without a translator, resultado keeps the value the caller gave it.
        if (vdAplicacao.OnTraduzTexto) vdAplicacao.OnTraduzTexto(texto, chave, resultado);
    });
    return true;
}();

TvdAplicacao::TvdAplicacao() = default;

void TvdAplicacao::SetEmpresa(const QString& v) { DefineEmpresaGlobais(ContextoGranja, v); }
QString TvdAplicacao::GetEmpresa() const { return ContextoGranja.cdEmpresa; }

// Keeps the order that lower_bound relies on, here and in UsuarioAutorizado; both must compare the
// same way. Of entries differing only in case, the first spelling stays.
static void insereOrdenado(QStringList& lista, const QString& item) {
    auto it = std::lower_bound(lista.begin(), lista.end(), item, [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    if (it != lista.end() && it->compare(item, Qt::CaseInsensitive) == 0) return;
    lista.insert(it, item);
}

// Each row denies "item-type", so "Vendas" with type "I" becomes "Vendas-I". The button column is
// optional in the query, and its name is added without a suffix. A query without rows leaves
// nothing denied.
void TvdAplicacao::MontaListaAutorizacaoUsuario(QSqlQuery& query) {
    m_lista.clear();
    if (!query.first()) return;
    const QSqlRecord rec = query.record();
    const int iBotao = rec.indexOf(QStringLiteral("nmTelaBotaoSearch"));
    do {
        insereOrdenado(m_lista, query.value(QStringLiteral("nmItemAcesso")).toString().trimmed() + '-' +
                                    query.value(QStringLiteral("flTipoItemAcesso")).toString().trimmed());
        if (iBotao >= 0) {
            const QString botao = query.value(iBotao).toString().trimmed();
            if (!botao.isEmpty()) insereOrdenado(m_lista, botao);
        }
    } while (query.next());
}

void TvdAplicacao::SetListaAutorizacaoUsuario(const QStringList& itens) {
    m_lista.clear();
    for (const QString& i : itens) insereOrdenado(m_lista, i);
}

// Being found in the list means refusal. With security checking off, or for an empty item, the
// answer is true.
bool TvdAplicacao::UsuarioAutorizado(const QString& item) const {
    if (!m_checkSeguranca || item.isEmpty()) return true;
    auto it = std::lower_bound(m_lista.begin(), m_lista.end(), item, [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return !(it != m_lista.end() && it->compare(item, Qt::CaseInsensitive) == 0);
}

void TvdAplicacao::SetUsuario(const QString& codigo) {
    TSessao& s = m_sessao;
    if (codigo == s.cdUsuario) return;
    bool ok = false;
    const int n = codigo.toInt(&ok);
    // Thrown before the session is touched, so the previous user remains.
    if (!ok) throw std::invalid_argument(("'" + codigo + "' não é um valor inteiro válido").toStdString());
    s.usuarioPlano = codigo;
    s.cdUsuario = codigo;
    // A negative code keeps its sign in usuarioPlano but not in cdUsuario: "-5" is stored as "-5"
    // and "_5".
    if (n < 0) s.cdUsuario.replace(s.cdUsuario.indexOf('-'), 1, QStringLiteral("_"));
}

QString TvdAplicacao::GetCaminhoRelatorios() const { return Pastas::Compartilhada() + m_pastaRelatorios; }

// Takes the text between the "=" after the key and the next ";" or the end: DBNAME in
// "DBNAME=/d/a.fdb;USER=x" gives "/d/a.fdb". The first occurrence of the key counts, wherever it
// stands, ignoring case.
QString TvdAplicacao::ExtraiValorConexao(const QString& stringConexao, const QString& chave) {
    const int pos = stringConexao.toUpper().indexOf(chave.toUpper());
    if (pos < 0)
        throw std::runtime_error(
            "'GetCaminhoDatabase': esta função deve ser usada com o banco de dados aberto. Verifique se a chamada a "
            "esta função encontra-se após um comando Close ao ADOConnection e coloque-a ANTES do Close.");
    QString resto = stringConexao.mid(pos + 1);
    resto = resto.mid(resto.indexOf('=') + 1);
    const int pv = resto.indexOf(';');
    return pv >= 0 ? resto.left(pv) : resto;
}

QString TvdAplicacao::GetCaminhoDatabase() const {
    switch (m_sessao.tipoBanco) {
    case TvdDBType::vddbtypeMSAccess: return GetCaminhoDatabaseMSAccess();
    case TvdDBType::vddbtypeFirebird: return GetCaminhoDatabaseFirebird();
    default: return {};
    }
}

// Without a shared connection the string is empty, so the missing key raises the runtime_error of
// ExtraiValorConexao.
QString TvdAplicacao::GetCaminhoDatabaseFirebird() const {
    return ExtraiValorConexao(m_connection ? m_connection->ConnectionString() : QString(), QStringLiteral("DBNAME"));
}

QString TvdAplicacao::GetCaminhoDatabaseMSAccess() const {
    return ExtraiValorConexao(m_connection ? m_connection->ConnectionString() : QString(), QStringLiteral("DATA SOURCE"));
}
