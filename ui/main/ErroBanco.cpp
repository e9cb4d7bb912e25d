#include "ui/main/ErroBanco.h"

#include "core/util/Texto.h"

TErroTraduzido TraduzErroBanco(const QString& mensagem) {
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
