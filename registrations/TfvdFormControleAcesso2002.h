#pragma once
// The users screen: the active users of the running system, and for the chosen normal
// user his access groups in a tree beside a grid of check boxes over the items of the
// chosen group. A check box writes at once. Super users have every item: their tree and
// grid stay disabled, and they are never excluded.
#include "registrations/CadUsuario.h"
#include "ui/forms/TfvdFormCadGridListBase2002.h"

#include <vector>

class QSplitter;
class TvdDBGrid;
class TvdTreeView;

class TfvdFormControleAcesso2002 : public TfvdFormCadGridListBase2002 {
    Q_OBJECT
public:
    explicit TfvdFormControleAcesso2002(QWidget* parent = nullptr);

    QSplitter* spDivisor = nullptr;
    TvdTreeView* trHierarquia = nullptr;
    TvdDBGrid* grPermissoes = nullptr;
    TvdQuery* qyItems = nullptr;
    TvdBitBtn* spExpandeTreeView = nullptr;
    // The condition on the items' group appended after "I.cdControle IN "; empty: every item.
    QString FiltroControle;
    std::vector<TItemAcesso> ItensAcesso;

    virtual bool LePermissao(const QVariant& valor) const;
    virtual QString TraduzItem(const QString& texto) const { return texto; }
    virtual void AbreItensAcesso(TvdQuery& query, const QString& cdUsuario, bool contaFilhos, const QString& filtro,
                                 const QString& cdItemPai);
    virtual void AbreUsuarios();

    void AtualizaDados() override;
    void PreparaFormCadastro(QObject* sender, QWidget* formCadastro, QChar modo) override;
    void AtualizaGrid(QObject* sender, QWidget* formCadastro, int resultado) override;

    // The current user's code and status ("" without a row).
    QString UsuarioAtual() const;
    QString StatusAtual() const;
    // Rebuilds the tree for the current user.
    void qyDadosAfterScroll();
    // Loads the grid of the selected node.
    void trHierarquiaChange();
    // A check box of the grid toggled: written at once and kept in ItensAcesso.
    void GravaCheck(int linha, const QString& valor);
    // A double click on the item column: into the node of that group.
    void grPermissoesDblClick(int linha);
    void spExpandeTreeViewClick();
    bool GradeHabilitada() const;

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormClose() override;
    void spExcluirClick() override;

private:
    void habilitaPermissoes(bool habilita);
    void limpaArvore();
    void setas(bool paraCima);
};
