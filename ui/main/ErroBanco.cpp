/*
 * Sorts error texts into those with a fixed message, one that ends the program, and unknown ones.
 * TextoErroParaUsuario is the way in for an exception: it lets errors that are not the engine's
 * through with their own text, logs the others, and uses the translation only when the action is
 * Mostrar.
 */
#include "ui/main/ErroBanco.h"

#include "core/text/LogFile.h"
#include "core/util/Excecoes.h"
#include "core/util/Texto.h"

TErroTraduzido TraduzErroBanco(const QString& mensagem) {
    // The fragments in the table must be in capitals, since they are looked for in this copy. "Key
    // violation." becomes "KEY VIOLATION." and meets the first rule.
    const QString m = mensagem.toUpper();
    const QString dataInvalida = QStringLiteral("Data inválida");
    struct TRegra {
        const char* contem;
        QString texto;
    };
    const TRegra regras[] = {
        {"KEY VIOLATION", QStringLiteral("Registro já cadastrado...")},
        {"RECORD LOCKED BY ANOTHER USER", QStringLiteral("Este registro já está sendo usado por outro usuário...")},
        {"IS NOT A VALID DATE", dataInvalida},
        {"PLEASE ENTER A VALID DATE", dataInvalida},
        {"ORA-00001", QStringLiteral("Item já cadastrado...")},
        {"ORA-02292", QStringLiteral("Item não pode ser excluído. \rEstá vinculado a uma das tabelas...")},
    };
    for (const TRegra& r : regras)
        if (m.contains(QLatin1String(r.contem))) return {r.texto, TAcaoErroBanco::Mostrar};
    // These two are compared whole, not searched for: "Data inválida!" becomes "DATA INVALIDA!"
    // and matches, but the same words inside a longer text do not.
    const QString semAcento = RemoveAcentos(m);
    if (semAcento == QLatin1String("DATA INVALIDA!")) return {dataInvalida, TAcaoErroBanco::Mostrar};
    if (semAcento == QLatin1String("A PASTA DO SERVIDOR NAO ESTA COMPARTILHADA"))
        return {mensagem, TAcaoErroBanco::MostrarEEncerrar};
    return {mensagem, TAcaoErroBanco::ProvarConexao};
}

QString MensagemPerdaConexao(bool firebird) {
    return QStringLiteral("O sistema perdeu a conexão com o banco de dados.") +
           (firebird ? QStringLiteral("Tente mais tarde, o banco de dados pode estar em manutenção.\n\n") : QString()) +
           QStringLiteral("E precisa ser reiniciado.");
}

bool ErroDoMotorBanco(const std::exception& e) {
    // the connection names the operation of every statement it runs; the program's own refusals name none
    auto* b = dynamic_cast<const EvdErroBanco*>(&e);
    return b && !b->Operacao().isEmpty();
}

QString TextoErroParaUsuario(const std::exception& e, const QString& operacao) {
    if (!ErroDoMotorBanco(e)) return MensagemDaExcecao(e);
    const auto& b = static_cast<const EvdErroBanco&>(e);
    // Logged before translating, because the user's text leaves these details out. The four values
    // go into one arg() call, so a "%1" inside the statement is not taken for a placeholder.
    GravaLogSQL(QStringLiteral("Erro do banco de dados em \"%1\" (%2): %3\r\n%4").arg(operacao, b.Operacao(), b.Mensagem(), b.Comando()));
    const TErroTraduzido t = TraduzErroBanco(b.Mensagem());
    // For the other two actions `texto` is still the engine's own message, so the general text
    // below replaces it.
    if (t.acao == TAcaoErroBanco::Mostrar) return t.texto;
    const QString nome = operacao.trimmed();
    return (nome.isEmpty() ? QStringLiteral("Não foi possível concluir a operação")
                           : QStringLiteral("Não foi possível concluir a operação \"%1\"").arg(nome)) +
           QStringLiteral(": o banco de dados recusou o pedido. Os detalhes foram gravados no registro de erros do sistema.");
}
