#pragma once
// The lookup edit: the user types a code or part of a name and leaves the field; the exact
// search per search field runs first, the partial one only when it found nothing; one row
// is chosen at once, several open the pick list, none clears the field with the not-found
// message. F5 or the select button opens the pick list over the whole table; Insert or the
// register button opens the entity's registration form.
#include "ui/controls/PesquisaLookup.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/vdAbreFormulario.h"

#include <functional>
#include <memory>

class TvdQuery;
class TvdField;
class TvdConnection;

class TvdSearch : public TvdEdit {
    Q_OBJECT
public:
    explicit TvdSearch(QWidget* parent = nullptr);
    ~TvdSearch() override;

    TConfigPesquisa Config;  // table, key, search/select/text/order/grid fields, vdSQL
    QString vdSearchFormCaption;
    void SetvdFormName(const QString& nome);
    QString vdFormName() const { return m_formName; }
    void SetvdConnection(TvdConnection* c);

    std::function<void(QObject*, bool& mostraMensagem)> vdOnLookupError;
    TvdEventosFormulario EventosCadastro;  // vdOnAfterCreateForm, vdOnBeforeShowForm, vdOnAfterCloseForm
    std::function<void(QObject*)> vdBeforeLookup;
    std::function<void(QObject*)> vdAfterLookup;
    std::function<void(QObject*)> vdOnClear;

    // 0, or -1 when nothing matched (after the message was raised as an error).
    int ExecutaLookup(const QString& texto);
    void AbrePesquisa();
    void CadastraNovo();
    Q_INVOKABLE int PesquisaCodigo(const QString& codigo);
    // The field of the chosen row; empty (not existing) when nothing is chosen.
    TvdField RetornaCampo(const QString& nome);
    void Clear();
    TvdQuery* GetQuery() const { return m_query.get(); }
    TvdBitBtn* GetBotaoCadastrar() const { return m_cadastrar; }
    TvdBitBtn* GetBotaoSelecionar() const { return m_selecionar; }
    bool PodeCadastrar() const;

    // Where no one can answer the pick list (tests): the row chosen (0-based) or -1 to cancel.
    using TRespostaLista = std::function<int(TvdQuery& linhas, const TConfigPesquisa& config)>;
    static void DefineRespostaListaSelecao(TRespostaLista resposta);

    void PosicionaBotoes() override;
    int LarguraBotoes() const override;

    // The gendered hints of the select, register and clear buttons after the linked
    // caption (left as they are while translation is on or without a caption).
    void AtualizaHints();
    // The pick list's confirm caption and hint, cancel hint and caption (for translation).
    void SetTextosDialogo(const QString& confirmar, const QString& hintConfirmar, const QString& hintCancelar,
                          const QString& cancelar);
    // True while vdBeforeLookup, vdAfterLookup or vdOnLookupError runs: leaving the field
    // then starts no lookup.
    bool EmEvento() const { return m_emAntes || m_emDepois || m_emErro; }

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    void prepara();
    void carregaTipos();
    // What the field types depend on: table, key, search and select fields, statement.
    QString assinaturaTipos() const;
    bool abreCondicao(const QString& condicao);
    bool mostraListaSelecao();
    void escolhe(bool avisaAntes);
    void naoEncontrado(const QString& texto, bool comoErro);
    QString rotuloVinculado(bool& masculino) const;
    void abreFormularioCadastro();

    std::unique_ptr<TvdQuery> m_query;
    QMap<QString, QMetaType::Type> m_tipos;
    QString m_assinaturaTipos;  // the set-up m_tipos was read for
    QString m_ultimo;
    // One flag per event, set while it runs.
    bool m_emAntes = false;
    bool m_emDepois = false;
    bool m_emErro = false;
    void disparaAntes();
    void disparaDepois();
    QString m_textoConfirmar = QStringLiteral("C&onfirmar");
    QString m_hintConfirmar = QStringLiteral("Clique aqui para confirmar a operação");
    QString m_textoCancelar = QStringLiteral("C&ancelar");
    QString m_hintCancelar = QStringLiteral("Clique aqui para cancelar a operação e fechar a tela");
    QString m_formName;
    TvdBitBtn* m_selecionar = nullptr;
    TvdBitBtn* m_cadastrar = nullptr;
};
