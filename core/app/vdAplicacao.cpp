#include "core/app/vdAplicacao.h"

#include "core/app/Pastas.h"
#include "core/db/vdConnection.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <stdexcept>

TvdAplicacao vdAplicacao;

TvdAplicacao::TvdAplicacao() = default;

static void insereOrdenado(QStringList& lista, const QString& item) {
    auto it = std::lower_bound(lista.begin(), lista.end(), item, [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    if (it != lista.end() && it->compare(item, Qt::CaseInsensitive) == 0) return;
    lista.insert(it, item);
}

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

bool TvdAplicacao::UsuarioAutorizado(const QString& item) const {
    if (!m_checkSeguranca || item.isEmpty()) return true;
    auto it = std::lower_bound(m_lista.begin(), m_lista.end(), item, [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return !(it != m_lista.end() && it->compare(item, Qt::CaseInsensitive) == 0);
}

void TvdAplicacao::SetUsuario(const QString& codigo) {
    if (codigo == m_cdUsuario) return;
    bool ok = false;
    const int n = codigo.toInt(&ok);
    if (!ok) throw std::invalid_argument(("'" + codigo + "' não é um valor inteiro válido").toStdString());
    m_usuarioPlano = codigo;
    m_cdUsuario = codigo;
    if (n < 0) m_cdUsuario.replace(m_cdUsuario.indexOf('-'), 1, QStringLiteral("_"));
}

QString TvdAplicacao::GetCaminhoRelatorios() const { return Pastas::Compartilhada() + m_pastaRelatorios; }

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
    switch (m_dbType) {
    case TvdDBType::vddbtypeMSAccess: return GetCaminhoDatabaseMSAccess();
    case TvdDBType::vddbtypeFirebird: return GetCaminhoDatabaseFirebird();
    default: return {};
    }
}

QString TvdAplicacao::GetCaminhoDatabaseFirebird() const {
    return ExtraiValorConexao(m_connection ? m_connection->ConnectionString() : QString(), QStringLiteral("DBNAME"));
}

QString TvdAplicacao::GetCaminhoDatabaseMSAccess() const {
    return ExtraiValorConexao(m_connection ? m_connection->ConnectionString() : QString(), QStringLiteral("DATA SOURCE"));
}
