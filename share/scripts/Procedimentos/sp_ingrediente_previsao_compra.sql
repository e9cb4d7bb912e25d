/* For how many days each ingredient's stock lasts at its consumption over the last days. An
   ingredient is consumed by the productions that deduct it: the ration productions ("R") and the
   nucleus productions ("N"). */
CREATE OR ALTER PROCEDURE SP_INGREDIENTE_PREVISAO_COMPRA (CDEMPRESA INTEGER, CDUSUARIO INTEGER, DATABASE_ DATE,
  DIAS INTEGER, CDINGREDIENTEFILTRO INTEGER, MODOINGREDIENTE INTEGER, SOATIVOS VARCHAR(1), AGRUPAMENTO INTEGER,
  ORDEM INTEGER)
RETURNS (CDINGREDIENTE INTEGER, NMINGREDIENTE VARCHAR(100), CDGRUPOINGREDIENTE INTEGER,
  NMGRUPOINGREDIENTE VARCHAR(100), QTDEESTOQUE DOUBLE PRECISION, QTDECONSUMO DOUBLE PRECISION,
  QTDECONSUMODIA DOUBLE PRECISION, NUDIASESTOQUE DOUBLE PRECISION)
AS
BEGIN
  DIAS = IIF(COALESCE(DIAS, 0) <= 0, 30, DIAS);
  DATABASE_ = COALESCE(DATABASE_, CURRENT_DATE);
  FOR SELECT I.cdIngrediente, I.nmIngrediente, I.cdGrupoIngrediente, G.nmGrupoIngrediente
      FROM efabIngrediente I
      LEFT JOIN efabGrupoIngrediente G ON G.cdGrupoIngrediente = I.cdGrupoIngrediente
      LEFT JOIN efabTipoIngrediente T ON T.cdIngrediente = I.cdIngrediente AND T.cdEmpresa = :CDEMPRESA
      WHERE (:CDINGREDIENTEFILTRO IS NULL OR :MODOINGREDIENTE = 1 AND I.cdGrupoIngrediente = :CDINGREDIENTEFILTRO
             OR COALESCE(:MODOINGREDIENTE, 0) <> 1 AND I.cdIngrediente = :CDINGREDIENTEFILTRO)
        AND (:SOATIVOS <> 'S' OR COALESCE(T.flSituacao, 'A') = 'A')
      ORDER BY IIF(:ORDEM = 1, I.cdIngrediente, NULL), I.nmIngrediente
      INTO :CDINGREDIENTE, :NMINGREDIENTE, :CDGRUPOINGREDIENTE, :NMGRUPOINGREDIENTE DO
  BEGIN
    SELECT COALESCE(SUM(qtIngrediente), 0) FROM efabLancamentoIngrediente
    WHERE cdIngrediente = :CDINGREDIENTE AND cdEmpresa = :CDEMPRESA AND dtLancamento <= :DATABASE_
    INTO :QTDEESTOQUE;
    SELECT COALESCE(-SUM(qtIngrediente), 0) FROM efabLancamentoIngrediente
    WHERE cdIngrediente = :CDINGREDIENTE AND cdEmpresa = :CDEMPRESA AND qtIngrediente < 0
      AND flTipoLancamento IN ('R', 'N') AND dtLancamento > :DATABASE_ - :DIAS AND dtLancamento <= :DATABASE_
    INTO :QTDECONSUMO;
    QTDECONSUMODIA = QTDECONSUMO / DIAS;
    NUDIASESTOQUE = IIF(QTDECONSUMODIA = 0, NULL, QTDEESTOQUE / QTDECONSUMODIA);
    SUSPEND;
  END
END^
