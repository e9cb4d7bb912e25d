#include "core/db/GravacaoEmBlocos.h"

#include "core/db/vdConnection.h"
#include "core/sql/LiteralSQL.h"
#include "core/util/Excecoes.h"

#include <QRegularExpression>
#include <QSqlError>

namespace {
const QString& exigeTipo(const QString& tipo) {
    static const QRegularExpression valido(QStringLiteral("^(INTEGER|BIGINT|SMALLINT|DATE|TIMESTAMP|DOUBLE PRECISION|NUMERIC\\(\\d+,\\d+\\)|"
                                                          "CHAR\\(\\d+\\)|VARCHAR\\(\\d+\\))$"));
    if (!valido.match(tipo).hasMatch()) throw EvdErro(QStringLiteral("Tipo de coluna inválido: \"%1\".").arg(tipo));
    return tipo;
}
}  // namespace

TGravacaoEmBlocos::TGravacaoEmBlocos(TvdConnection& conexao, const QString& tabela, const std::vector<TColuna>& colunas, const QString& operacao,
                                     int porBloco)
    : m_conexao(conexao), m_operacao(operacao), m_insercao(conexao.Database()), m_colunas(int(colunas.size())), m_porBloco(porBloco) {
    if (colunas.empty() || porBloco < 1) throw EvdErro(QStringLiteral("Gravação em blocos sem colunas ou linhas."));
    // N: the rows of this run; the parameters of the rows past it come as NULL and are not written
    // (a variable is written ": name": the driver would take ":name" for a placeholder)
    QStringList parametros{QStringLiteral("N INTEGER = ?")}, nomes, insercoes;
    for (const TColuna& c : colunas) nomes << ExigeIdentificadorSQL(c.nome);
    for (int i = 0; i < porBloco; ++i) {
        QStringList valores;
        for (int c = 0; c < m_colunas; ++c) {
            parametros << QStringLiteral("P%1_%2 %3 = ?").arg(i).arg(c).arg(exigeTipo(colunas[size_t(c)].tipo));
            valores << QStringLiteral(": P%1_%2").arg(i).arg(c);
        }
        insercoes << QStringLiteral("  IF (: N > %1) THEN INSERT INTO %2 (%3) VALUES (%4);")
                         .arg(i)
                         .arg(ExigeIdentificadorSQL(tabela), nomes.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")));
    }
    m_texto = QStringLiteral("EXECUTE BLOCK (") + parametros.join(QStringLiteral(",\n")) + QStringLiteral(") AS\nBEGIN\n") +
              insercoes.join(QLatin1Char('\n')) + QStringLiteral("\nEND");
    m_insercao.setForwardOnly(true);
    if (!m_insercao.prepare(m_texto))
        throw EvdErroBanco(MascaraSenha(m_insercao.lastError().text(), conexao.Usuario(), conexao.Senha()), m_operacao, m_texto);
}

void TGravacaoEmBlocos::Adiciona(const QVariantList& valores) {
    if (valores.size() != m_colunas) throw EvdErro(QStringLiteral("Linha com %1 valores para %2 colunas.").arg(valores.size()).arg(m_colunas));
    const int base = 1 + m_n * m_colunas;
    for (int c = 0; c < m_colunas; ++c) m_insercao.bindValue(base + c, valores[c]);
    if (++m_n == m_porBloco) grava();
}

void TGravacaoEmBlocos::Conclui() {
    if (m_n > 0) grava();
    // outside the caller's transaction the driver commits the statement's own one only when the
    // statement is let go: until then a reader on the connection would not see the rows
    m_insercao.clear();
}

void TGravacaoEmBlocos::grava() {
    m_insercao.bindValue(0, m_n);
    for (int i = 1 + m_n * m_colunas; i < 1 + m_porBloco * m_colunas; ++i) m_insercao.bindValue(i, QVariant());
    m_conexao.NotificaInicio(m_texto);
    if (!m_insercao.exec()) {
        m_conexao.NotificaFim(0);
        throw EvdErroBanco(MascaraSenha(m_insercao.lastError().text(), m_conexao.Usuario(), m_conexao.Senha()), m_operacao, m_texto);
    }
    m_conexao.NotificaFim(m_n);
    m_linhas += m_n;
    m_n = 0;
}
