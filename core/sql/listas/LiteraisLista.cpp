/*
 * Turns values and caller-supplied names into the pieces of SQL text that the list queries are
 * joined from. Dialect choices start at TipoBanco, which asks the application object on each call,
 * so no kind is remembered here. Text, date and concatenation split into Access against everything
 * else, while FormataNumeroSQL raises for a kind other than Access and Firebird. Codes, orderings
 * and table names go out unquoted, so they are checked first and a bad one raises EvdErro before
 * any text is returned.
 */
#include "core/sql/listas/LiteraisLista.h"
#include "core/sql/LiteralSQL.h"

#include "core/util/Excecoes.h"

#include <QRegularExpression>

namespace ListaSQL {

TvdDBType TipoBanco() { return vdAplicacao.GetvdDBType(); }
bool EhAccess() { return TipoBanco() == TvdDBType::vddbtypeMSAccess; }

QString Texto(const QString& valor) {
    if (valor.isEmpty()) return EhAccess() ? QStringLiteral("NULL") : QStringLiteral("''");
    return TextoSQL(valor);
}

QString Data(const QDate& data) {
    if (!data.isValid()) return QStringLiteral("NULL");
    const QString mdy = QStringLiteral("%1/%2/%3").arg(data.month()).arg(data.day()).arg(data.year());
    if (EhAccess()) return '#' + mdy + '#';
    return QStringLiteral(" Cast('") + mdy + QStringLiteral("' AS Date)");
}

QString Numero(double valor) { return QString::number(valor, 'f', 5); }

QString Codigo(const QString& codigo) {
    bool ok = false;
    // The parsed number is written back, not the text received, so " 007 " comes out as 7.
    const qlonglong n = codigo.trimmed().toLongLong(&ok);
    if (!ok) throw EvdErro(QStringLiteral("Código inválido: \"%1\".").arg(codigo));
    return QString::number(n);
}

QString ListaCodigos(const QList<int>& codigos) {
    if (codigos.isEmpty()) return QStringLiteral("(NULL)");
    QStringList partes;
    for (int c : codigos) partes << QString::number(c);
    return '(' + partes.join(QStringLiteral(", ")) + ')';
}

QString OrdemVerificada(const QString& ordem) {
    // The anchors make the whole list match or fail: "N.Data DESC, Codigo" passes, while an empty
    // text, a function call or a trailing comma raises.
    static const QRegularExpression valida(QStringLiteral(
        R"(^\s*[A-Za-z_][\w$]*(\.[A-Za-z_][\w$]*)?(\s+(ASC|DESC))?(\s*,\s*[A-Za-z_][\w$]*(\.[A-Za-z_][\w$]*)?(\s+(ASC|DESC))?)*\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    if (!valida.match(ordem).hasMatch()) throw EvdErro(QStringLiteral("Ordenação inválida: \"%1\".").arg(ordem));
    return ordem.trimmed();
}

QString NomeTabelaVerificado(const QString& nome) {
    static const QRegularExpression valida(QStringLiteral(R"(^[A-Za-z_][\w$]*$)"));
    if (!valida.match(nome).hasMatch()) throw EvdErro(QStringLiteral("Nome de tabela inválido: \"%1\".").arg(nome));
    return nome;
}

QString Concat() { return EhAccess() ? QStringLiteral("+") : QStringLiteral("||"); }

QString FormataNumeroSQL(const QString& expressao, const QString& mascara) {
    switch (TipoBanco()) {
    case TvdDBType::vddbtypeMSAccess:
        return QStringLiteral("FORMAT(") + expressao + ',' + Texto(mascara) + ')';
    case TvdDBType::vddbtypeFirebird:
        // The procedure is read through a scalar subselect, so the result can stand where an
        // expression can, such as a select column.
        return QStringLiteral("(SELECT RVALOR FROM SP_FORMATFLOAT(CAST (") + expressao + QStringLiteral(" AS Double PRECISION),") +
               Texto(mascara) + QStringLiteral("))");
    default:
        // No return follows because BancoNaoDefinido is declared noreturn.
        BancoNaoDefinido(QStringLiteral("GetSQLFormatFloat"));
    }
}

void BancoNaoDefinido(const QString& metodo) {
    throw EvdErro(QStringLiteral("Banco nao definido [") + metodo + ']');
}

}  // namespace ListaSQL
