object FormWorm: TFormWorm
  Caption = 'A worm'
  ClientWidth = 400
  ClientHeight = 400
  Position = poScreenCenter
  KeyPreview = True
  OnKeyDown = FormKeyDown
  object Worm1: TWorm
    Align = alClient
    Size = 2000
    BackColor = clBlack
    PenColor = clLime
    MutationProbability = 5
    MutationRange = 2
  end
  object Timer1: TTimer
    Interval = 10
    OnTimer = Timer1Timer
  end
end
